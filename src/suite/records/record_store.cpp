/*
 * Carries out the file requests of a program on keyed record files, each held open through a
 * record cursor under a handle. A request goes in through Perform, which opens, creates or closes
 * a file itself and passes the record operations on to the cursor that Find returns for the
 * request. Results go back in the request's own fields, and run-time errors become numbers there
 * instead of leaving Perform. Company files share one database connection, which also carries
 * units and postings, while a work file is opened on its own.
 */
#include "suite/records/record_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <map>
#include <optional>

#include "suite/records/company_database.h"
#include "suite/records/file_catalog.h"
#include "suite/records/record_cursor.h"
#include "suite/records/replace_file.h"
#include "suite/records/work_file.h"

namespace checkbook {
namespace {

// A link in place of the file is there, whether it leads anywhere or not: opening it is refused,
// and says so.
bool IsMissing(const std::string& path) {
  struct stat facts {};
  // Only ENOENT counts as missing. When lstat fails for another reason, such as a folder that may
  // not be searched, the file passes as present and opening it reports the trouble.
  return lstat(path.c_str(), &facts) != 0 && errno == ENOENT;
}

void NoteFailure(FileRequest& request, const RunTimeError& error) {
  request.FileErrorNumber = error.Number();
  // An error that names no file leaves the request's own file name in place.
  if (!error.File().empty()) request.FileName = error.File();
}

bool Read(RecordCursor& cursor, const FileRequest& request, std::size_t key,
          std::string_view image) {
  const FileLayout& layout = cursor.File().Table().Layout();
  switch (request.FileOp) {
    case OpGetEqual: return cursor.ReadEqual(key, layout.KeyOf(key, image));
    case OpGetGreaterOrEqual: return cursor.ReadFrom(key, layout.KeyOf(key, image));
    case OpGetNext: return cursor.ReadOnward(key, ScanOrder::Ascending);
    case OpGetPrevious: return cursor.ReadOnward(key, ScanOrder::Descending);
    case OpGetFirst: return cursor.ReadFirst(key, ScanOrder::Ascending);
    case OpGetLast: return cursor.ReadFirst(key, ScanOrder::Descending);
    // Takes the key value and position from the request, not from the record. They are the pair
    // that OpGetPosition fills in, so a program can note its place and come back to it among equal
    // keys.
    case OpGetDirect: return cursor.ReadEqual(key, request.FileKeyValue, request.FilePosition);
    default: throw RunTimeError{ErrorBadFileOperation};
  }
}

Status PerformOnRecord(RecordCursor& cursor, FileRequest& request, std::span<char> record) {
  const FileLayout& layout = cursor.File().Table().Layout();
  // A negative key number turns into a huge one here, so the single check against KeyCount refuses
  // it too: -1 becomes the largest size_t.
  const auto key = static_cast<std::size_t>(request.FileKeyNumber);
  if (record.size() != layout.RecordLength()) throw RunTimeError{ErrorFileDamaged};
  if (key >= layout.KeyCount()) throw RunTimeError{ErrorBadFileOperation};

  // A view of the caller's buffer, not a copy. For a read it holds the key sought, and the record
  // found is copied over it only once the search is done.
  const std::string_view image{record.data(), record.size()};
  Status status = StatusOk;
  switch (request.FileOp) {
    case OpBuildSearchKey: request.FileSearchKey = layout.SearchKeyOf(key, image); return StatusOk;
    case OpGetKey: request.FileKeyValue = layout.KeyOf(key, image); return StatusOk;
    case OpDelete: return cursor.Delete();
    case OpInsert: status = cursor.Insert(image); break;
    case OpUpdate: status = cursor.Update(image); break;
    case OpGetPosition:
      if (!cursor.Current()) return StatusNoRecord;
      // The key comes from the cursor's current record, since the program may have changed its
      // buffer after the read.
      request.FileKeyValue = layout.KeyOf(key, cursor.Current()->image);
      break;
    default:
      if (!Read(cursor, request, key, image)) return StatusNoRecord;
      std::ranges::copy(cursor.Current()->image, record.begin());
  }
  // A duplicate key or a record changed elsewhere leaves the position and serial in the request as
  // they were.
  if (status == StatusOk) {
    request.FilePosition = cursor.Current()->position;
    request.FileSerial = cursor.Current()->serial;
  }
  return status;
}

class SqliteRecordStore final : public RecordStore {
 public:
  SqliteRecordStore(std::string data_path, std::string work_path,
                    std::chrono::milliseconds patience)
      : data_path_{std::move(data_path)}, work_path_{std::move(work_path)}, patience_{patience} {}

  void Perform(FileRequest& request, std::span<char> record, const CreateBlock& create) override;

  void BeginUnit() override { Company().Begin(); }
  void BeginSnapshot() override { Company().BeginSnapshot(); }
  void CommitUnit() override { Company().Commit(); }
  // Goes to company_ directly, because Company() could try to connect, and an error raised here
  // would end the program.
  void RollBackUnit() noexcept override {
    if (company_) company_->RollBack();
  }

  void BeginPosting() override;
  void AbandonPosting() noexcept override;

  FileStamp StampOf(std::string_view open_file) override;
  FileStamp StampOfAccount(std::string_view open_file, std::string_view account) override;
  std::int64_t NewestSerialOf(std::string_view open_file) override {
    return OpenTable(open_file).NewestSerial();
  }
  bool ReplaceFile(std::string_view target, std::string_view source,
                   const FileStamp& stamp) override {
    return ReplaceFilePair({data_path_, target}, {work_path_, source}, stamp);
  }

  void BeforeKeyWait() override;

 private:
  struct OpenFile {
    std::string name;
    RecordCursor cursor;
  };

  RecordCursor* Find(const FileRequest& request);
  RecordTable& OpenTable(std::string_view name);
  RecordCursor& Open(FileRequest& request, std::size_t record_length);
  std::unique_ptr<StoredFile> OpenStored(const std::string& name);
  void Create(FileRequest& request, std::size_t record_length, const CreateBlock& create);
  void Close(FileRequest& request);
  void CommitPosting();
  CompanyDatabase& Company();

  std::string data_path_;
  std::string work_path_;
  std::chrono::milliseconds patience_;
  std::optional<CompanyDatabase> company_;
  // Declared after company_ and so destroyed before it: the files that the database opened are
  // gone before the database is.
  std::map<int, OpenFile> open_files_;  // by handle
  int last_handle_ = 0;                 // none is given out twice, so a stale one names no file
  bool posting_ = false;
};

// FileStatus tells only how a completed operation turned out. After an error it still reads
// StatusOk, so a caller must look at FileErrorNumber as well.
void SqliteRecordStore::Perform(FileRequest& request, std::span<char> record,
                                const CreateBlock& create) {
  request.FileStatus = StatusOk;
  request.FileSubStatus = 0;
  request.FileErrorNumber = ErrorNone;
  try {
    switch (request.FileOp) {
      case OpInitialize:
      case OpBeginTransaction: break;
      case OpEndTransaction: CommitPosting(); break;
      case OpOpen: Open(request, record.size()); break;
      case OpCreate: Create(request, record.size(), create); break;
      case OpClose: Close(request); break;
      default:
        RecordCursor* const cursor = Find(request);
        if (cursor == nullptr) throw RunTimeError{ErrorFileNotOpen};
        request.FileStatus = PerformOnRecord(*cursor, request, record);
    }
  } catch (const StorageError& error) {
    NoteFailure(request, error);
    request.FileSubStatus = error.ResultCode();
  } catch (const RunTimeError& error) {
    NoteFailure(request, error);
  }
}

void SqliteRecordStore::BeginPosting() {
  assert(Company().Depth() == 0);
  // Set in this order, a Begin that raises an error leaves no posting marked as open.
  Company().Begin();
  posting_ = true;
}

// Rolls back the units nested in the posting, then commits the posting itself, so work done in it
// outside those units is kept. At depth 3, two units are rolled back and the first level is
// committed.
void SqliteRecordStore::AbandonPosting() noexcept {
  if (!posting_) return;
  while (company_->Depth() > 1) company_->RollBack();
  try {
    CommitPosting();
  } catch (const RunTimeError&) {
    // Nothing was posted then, and the error that ended the posting is the one to show.
  }
}

FileStamp SqliteRecordStore::StampOf(std::string_view open_file) {
  return OpenTable(open_file).Stamp();
}

FileStamp SqliteRecordStore::StampOfAccount(std::string_view open_file, std::string_view account) {
  return OpenTable(open_file).StampOfAccount(account);
}

// The same name may be open under several handles; the lowest one is used.
RecordTable& SqliteRecordStore::OpenTable(std::string_view name) {
  for (auto& [handle, file] : open_files_) {
    if (file.name == name) return file.cursor.File().Table();
  }
  throw RunTimeError{ErrorFileNotOpen};
}

void SqliteRecordStore::BeforeKeyWait() {
  assert(!company_ || company_->Depth() == 0);  // it would keep every other station from writing
  for (auto& [handle, file] : open_files_) file.cursor.File().Rest();
}

// Handle and name must both match, so a request whose file name was changed since the open finds
// nothing.
RecordCursor* SqliteRecordStore::Find(const FileRequest& request) {
  const auto found = open_files_.find(request.FileHandle);
  if (found == open_files_.end() || found->second.name != request.FileName) return nullptr;
  return &found->second.cursor;
}

RecordCursor& SqliteRecordStore::Open(FileRequest& request, std::size_t record_length) {
  if (Find(request) == nullptr) {
    const std::string& name = request.FileName;
    std::unique_ptr<StoredFile> file = OpenStored(name);
    // Checked before a handle is given out, so a refused open leaves the handle and the table of
    // open files alone.
    if (file->Table().Layout().RecordLength() != record_length) {
      throw RunTimeError{ErrorFileDamaged};
    }
    request.FileHandle = ++last_handle_;
    open_files_.emplace(request.FileHandle, OpenFile{name, RecordCursor{std::move(file)}});
  }
  request.FileChannel = request.FileHandle;
  request.FileRecordLength = static_cast<int>(record_length);
  return *Find(request);
}

std::unique_ptr<StoredFile> SqliteRecordStore::OpenStored(const std::string& name) {
  if (FindCompanyFile(name) == nullptr) {
    return std::make_unique<WorkFile>(FilePair{work_path_, name}, patience_);
  }
  // Connecting would leave a main database in a folder that may be no company's.
  if (IsMissing(FilePair{data_path_, name}.index)) throw RunTimeError{ErrorFileNotFound};
  return Company().Open(name);
}

// A company file is emptied in place, since other stations may have it open.
void SqliteRecordStore::Create(FileRequest& request, std::size_t record_length,
                               const CreateBlock& create) {
  // Built before any file is touched, so a bad definition costs no data.
  const FileLayout layout{create, ErrorIndexDefinition};
  if (layout.RecordLength() != record_length) throw RunTimeError{ErrorIndexDefinition};
  const bool of_company = FindCompanyFile(request.FileName) != nullptr;
  const FilePair files{of_company ? data_path_ : work_path_, request.FileName};

  if (of_company && !IsMissing(files.data)) {
    RecordCursor& cursor = Open(request, record_length);
    if (cursor.File().Table().Layout().Bytes() != layout.Bytes()) {
      throw RunTimeError{ErrorIndexDefinition};
    }
    cursor.DeleteAll();
    return;
  }
  // Otherwise the Open below would find the old handle and return the cursor of the file just
  // replaced.
  if (Find(request) != nullptr) open_files_.erase(request.FileHandle);
  MakeFilePair(files, layout);
  if (of_company) MakeFitForCompany(files, layout);
  Open(request, record_length);
}

void SqliteRecordStore::Close(FileRequest& request) {
  // Asked before the handle is cleared, since Find looks it up. Closing a file that is not open
  // just sets the handle to 0, which no file ever has, as handles start at 1.
  const bool is_open = Find(request) != nullptr;
  const int handle = std::exchange(request.FileHandle, 0);
  // Taken out of the map first, so the entry is gone even if Close raises an error.
  if (is_open) open_files_.extract(handle).mapped().cursor.File().Close();
}

void SqliteRecordStore::CommitPosting() {
  // The flag is cleared before the commit, so a commit that fails is not tried again by
  // AbandonPosting, and ending a transaction without a posting does nothing.
  if (!std::exchange(posting_, false)) return;
  assert(company_->Depth() == 1);
  company_->Commit();
}

CompanyDatabase& SqliteRecordStore::Company() {
  // Connects on first need, so opening work files alone never does. If connecting fails, company_
  // stays empty and the next call tries again.
  if (!company_) company_.emplace(data_path_, patience_);
  return *company_;
}

}  // namespace

std::unique_ptr<RecordStore> OpenRecordStore(const std::string& data_path,
                                             const std::string& work_path,
                                             std::chrono::milliseconds patience) {
  return std::make_unique<SqliteRecordStore>(data_path, work_path, patience);
}

}  // namespace checkbook
