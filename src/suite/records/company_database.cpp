#include "suite/records/company_database.h"

#include <fcntl.h>

#include <cassert>
#include <filesystem>

#include "frame/text.h"
#include "suite/records/file_catalog.h"
#include "suite/records/unfinished_commit.h"

namespace checkbook {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view MainDatabaseName = "COMPANY.DB";

// Having no contents of value, it is simply made again when it is missing, by whichever station
// comes first: so as a file for all stations, which no member's umask keeps from the group.
std::string MainDatabase(const std::string& data_path) {
  std::string path = Join(data_path, MainDatabaseName);
  Descriptor::TryOpenShared(path, O_WRONLY);
  return path;
}

// A turn that does not come is no fault of the file.
template <typename Step>
void OnMainDatabase(Step step) {
  try {
    step();
  } catch (RunTimeError& error) {
    if (error.Number() != ErrorFileBusy) error.Blame(MainDatabaseName);
    throw;
  }
}

}  // namespace

class CompanyDatabase::File final : public StoredFile {
 public:
  File(CompanyDatabase& database, Attachment& attachment)
      : database_{database}, attachment_{attachment} {
    ++attachment_.users;
  }
  ~File() override {
    --attachment_.users;
    database_.DetachUnused();
  }

  RecordTable& Table() override {
    database_.RequireTransactionIntact();
    return *attachment_.table;
  }
  Status Write(const std::function<Status()>& write) override { return database_.Write(write); }
  void Rest() noexcept override { attachment_.table->Invalidate(); }
  void Close() override {}

 private:
  CompanyDatabase& database_;
  Attachment& attachment_;
};

CompanyDatabase::CompanyDatabase(std::string data_path, std::chrono::milliseconds patience) try
    : data_path_{std::move(data_path)},
      patience_{patience},
      connection_{MainDatabase(data_path_), patience} {
  // Damage shows now, and not when some other file is attached.
  connection_.Execute("SELECT count(*) FROM main.sqlite_master");
  UndoUnfinishedCommit(data_path_, connection_);
} catch (RunTimeError& error) {
  if (error.File().empty()) error.Blame(MainDatabaseName);
  throw;
}

std::unique_ptr<StoredFile> CompanyDatabase::Open(const std::string& name) try {
  const FilePair files{data_path_, name};
  if (!attachments_.contains(name)) {
    IndexFile index{files, LockKind::Shared, patience_};
    connection_.Attach(files.data, name);
    attachments_.emplace(name, Attachment{std::move(index)});
  }
  Attachment& attachment = attachments_.at(name);
  auto file = std::make_unique<File>(*this, attachment);  // detaches it again if it is damaged
  if (!attachment.table) {
    attachment.table = std::make_unique<RecordTable>(
        connection_, name, files.data, attachment.index.Layout(), AccountWidthOf(name));
  }
  return file;
} catch (StorageError& error) {
  // Then the file is not read at all, rather than with half a commit in it.
  if (error.LeftJournalUndone()) {
    error.Blame(fs::path{FilePair{data_path_, name}.journal}.filename().string());
  }
  throw;
}

void CompanyDatabase::Begin() {
  assert(!only_reading_);
  RequireTransactionIntact();
  if (depth_ > 0) {
    savepoint_.Run();
  } else {
    TakeTurn();
    failure_ = ErrorDeviceIo;
    InvalidateTables();
  }
  ++depth_;
}

// A file is locked against writers when it is first read, and stays so until the commit.
void CompanyDatabase::BeginSnapshot() {
  assert(depth_ == 0);
  connection_.Execute("BEGIN");
  InvalidateTables();
  only_reading_ = true;
  ++depth_;
}

void CompanyDatabase::Commit() {
  assert(depth_ > 0);
  try {
    RequireTransactionIntact();
    depth_ > 1 ? release_.Run() : connection_.Execute("COMMIT");
  } catch (const RunTimeError& error) {
    Lose(error.Number());
    RemoveLeftSuperJournals(data_path_, connection_);
    EndLevel();
    throw;
  }
  EndLevel();
}

void CompanyDatabase::RollBack() noexcept {
  if (depth_ == 0) return;
  if (depth_ == 1) {
    connection_.RollBack();
  } else if (connection_.InTransaction()) {
    try {
      connection_.Execute("ROLLBACK TO unit; RELEASE unit");
    } catch (const RunTimeError& error) {
      Lose(error.Number());
    }
  }
  InvalidateTables();
  EndLevel();
}

void CompanyDatabase::DetachUnused() noexcept {
  if (depth_ > 0) return;
  std::erase_if(attachments_, [this](const auto& entry) {
    if (entry.second.users > 0) return false;
    try {
      connection_.Execute("DETACH " + entry.first);
      return true;
    } catch (const RunTimeError&) {
      return false;  // it stays attached, and so must stay locked
    }
  });
}

// None of this can be set inside a transaction, and a program that only reads needs none of it.
void CompanyDatabase::PrepareToWrite() {
  if (!has_written_) {
    // Nothing is ever written to the main database. Marked as not synced, it does not make a
    // commit to one file take the longer road of a commit to several.
    OnMainDatabase([this] {
      connection_.Execute(
          "CREATE TABLE IF NOT EXISTS main.turn (unused); PRAGMA main.synchronous = OFF");
    });
    MakeSharedFolder(data_path_ + "locks");
    has_written_ = true;
  }
  for (auto& [name, attachment] : attachments_) {
    if (attachment.fully_synced) continue;
    connection_.Execute(Join("PRAGMA ", name, ".synchronous = EXTRA"));
    attachment.fully_synced = true;
  }
}

// A station that waits for its turn holds the queue's lock, so the one that has just written cannot
// go again before it.
void CompanyDatabase::TakeTurn() {
  PrepareToWrite();
  const Descriptor queue = Descriptor::OpenShared(data_path_ + "locks/write-queue", O_RDWR);
  if (!queue.Lock(LockKind::Exclusive, patience_)) throw RunTimeError{ErrorFileBusy};
  connection_.Execute("BEGIN");
  try {
    OnMainDatabase([this] { take_turn_.Run(); });
  } catch (const RunTimeError&) {
    connection_.RollBack();
    throw;
  }
}

Status CompanyDatabase::Write(const std::function<Status()>& write) {
  assert(!only_reading_);
  const bool alone = depth_ == 0;
  alone ? Begin() : RequireTransactionIntact();
  Status status = StatusOk;
  try {
    status = write();
  } catch (const RunTimeError& error) {
    Lose(error.Number());  // a write is several statements, and some of them may have run
    if (alone) EndLevel();
    throw;
  }
  if (alone) Commit();
  return status;
}

void CompanyDatabase::RequireTransactionIntact() const {
  if (depth_ > 0 && !connection_.InTransaction()) throw RunTimeError{failure_};
}

void CompanyDatabase::Lose(ErrorNumber failure) noexcept {
  connection_.RollBack();
  failure_ = failure;
  InvalidateTables();
}

void CompanyDatabase::EndLevel() noexcept {
  if (--depth_ == 0) only_reading_ = false;
  DetachUnused();
}

void CompanyDatabase::InvalidateTables() noexcept {
  for (auto& [name, attachment] : attachments_) {
    if (attachment.table) attachment.table->Invalidate();
  }
}

}  // namespace checkbook
