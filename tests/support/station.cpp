/*
 * Runs programs on a thread of their own and passes a baton between that thread and the test, so
 * that the two take turns. Launch and Press let the program run; it gives the baton back when it
 * wants a key that is not there, or when it ends. The members need no lock because of these turns,
 * so code on either side must touch them only while it has the baton. An exception that ends a
 * program is kept and raised again in the test by Resume.
 */
#include "support/station.h"

#include <stdexcept>

#include "files/checkbook_records.h"
#include "frame/code_page.h"
#include "suite/company/company_files.h"
#include "suite/host/services.h"
#include "support/keys.h"
#include "support/programs.h"

namespace checkbook {
namespace {

// Stands between a program and the real record manager. Only Perform consults the intercept;
// units, postings, stamps and file replacement go straight through. The intercept is held by
// reference, so a test can replace it while the program waits.
class InterceptedRecords final : public RecordManager {
 public:
  InterceptedRecords(RecordManager& real, const std::function<bool(FileRequest&)>& intercept)
      : real_{real}, intercept_{intercept} {}

  void Perform(FileRequest& request, std::span<char> record, const CreateBlock& create) override {
    // Reset before the intercept runs, so a hook that returns true and sets nothing reports
    // success.
    request.FileStatus = StatusOk;
    request.FileErrorNumber = ErrorNone;
    if (!intercept_ || !intercept_(request)) real_.Perform(request, record, create);
  }
  void BeginUnit() override { real_.BeginUnit(); }
  void CommitUnit() override { real_.CommitUnit(); }
  void RollBackUnit() noexcept override { real_.RollBackUnit(); }
  void BeginPosting() override { real_.BeginPosting(); }
  void AbandonPosting() noexcept override { real_.AbandonPosting(); }
  FileStamp StampOf(std::string_view file) override { return real_.StampOf(file); }
  FileStamp StampOfAccount(std::string_view file, std::string_view account) override {
    return real_.StampOfAccount(file, account);
  }
  std::int64_t NewestSerialOf(std::string_view file) override { return real_.NewestSerialOf(file); }
  bool ReplaceFile(std::string_view target, std::string_view source,
                   const FileStamp& stamp) override {
    return real_.ReplaceFile(target, source, stamp);
  }

 private:
  RecordManager& real_;
  const std::function<bool(FileRequest&)>& intercept_;
};

// The number of the account that has this position in CBCTRL now; blank for none.
std::string AccountAt(const std::string& data_path, int position) {
  CompanyFile accounts{data_path, "CBCTRL"};
  for (FileOperation read = OpGetFirst; accounts.Access(read) == StatusOk; read = OpGetNext) {
    BankControlRecord account;
    account.Image() = accounts.Record();
    if (accounts.Position() == position) return account.BankGlAccount().Text();
  }
  return {};
}

// Turns the null for an unknown name into an error. Start raises it at once; in a chain it arises
// on the program's thread and reaches the test through crash_.
ProgramEntry Named(std::string_view name) {
  const ProgramEntry program = FindProgram(name);
  if (program == nullptr) throw std::invalid_argument{Join("no program ", name)};
  return program;
}

}  // namespace

Station::Station(const TestCompany& company, int number)
    : block{NewHandOverBlock(company.settings, company.Path(), number)} {
  block.GLInstalled = !company.Images("GLCTL").empty();
}

// The thread must be joined before the members go, because destroying a joinable std::thread ends
// the process.
Station::~Station() { HangUp(); }

void Station::SelectAccount(int position, std::string_view mode) {
  block.SystemSettings.SetSelectedAccount(position);
  block.SystemSettings.AccountMode() = mode;
  block.SystemSettings.SelectedGlAccount() = AccountAt(block.DataPath, position);
}

void Station::Start(std::string_view program) { Launch(Named(program), false); }
void Station::Start(Entry program) { Launch(std::move(program), false); }
void Station::StartChain(std::string_view program) { Launch(Named(program), true); }

void Station::Type(std::string_view script) {
  for (const Key key : ParseKeys(script)) Press(key);
}

void Station::Press(Key key) {
  // With no program waiting, nobody would pass the baton back and Resume would block for good.
  if (!waiting_) throw std::logic_error{"no program waits for this key; it showed\n" + Text()};
  typed_ = key;
  Resume();
}

void Station::TypeAhead(std::string_view script, int after_polls) {
  // New keys join those still queued, but the count of polls is replaced.
  for (const Key key : ParseKeys(script)) typed_ahead_.push_back(key);
  polls_to_go_ = after_polls;
}

std::string Station::TextAt(int row, int column, int width) const {
  std::string text;
  for (const Cell& cell : Image().at(static_cast<std::size_t>(row - 1))) text += cell.character;
  // Cuts by column before the conversion, since in UTF-8 one cell can take several bytes.
  return ToUtf8(TrimRight(Slice(text, column, width)));
}

std::string Station::Row(int row) const { return TextAt(row, 1, ScreenColumns); }

std::string Station::Text() const {
  std::string text;
  for (int row = 1; row <= ScreenRows; ++row) text += Row(row) + '\n';
  return text;
}

Colours Station::ColoursAt(int row, int column) const {
  return Image()
      .at(static_cast<std::size_t>(row - 1))
      .at(static_cast<std::size_t>(column - 1))
      .colours;
}

std::string Station::ReportFile() const {
  return ReadFile(Join(block.WorkPath, "REPORT.", block.SystemSettings.CompanyCode()));
}

std::optional<Key> Station::PollKey() {
  // With after_polls = 2, two calls find nothing and the third takes the first key.
  if (polls_to_go_ > 0) {
    --polls_to_go_;
    return std::nullopt;
  }
  if (typed_ahead_.empty()) return std::nullopt;
  const Key key = typed_ahead_.front();
  typed_ahead_.pop_front();
  return key;
}

Key Station::AwaitKey() {
  for (;;) {
    // Pause comes back as no key, and a wait without limit has no patience to run out, so it waits
    // again.
    if (const std::optional<Key> key = AwaitKeyFor({})) return *key;
  }
}

// The time is not looked at: a wait runs out only when the test types Pause. Keys typed ahead are
// taken without a turn for the test, but only once no empty polls are left.
std::optional<Key> Station::AwaitKeyFor(std::chrono::milliseconds) {
  if (polls_to_go_ == 0 && !typed_ahead_.empty()) return PollKey();
  waiting_ = true;
  baton_.PassTo(Baton::Test);
  baton_.WaitAs(Baton::Program);
  waiting_ = false;
  // No key means that HangUp passed the baton. The exception unwinds the program up to the handler
  // in Launch.
  if (!typed_) throw TerminalGone{};
  const Key key = *std::exchange(typed_, std::nullopt);
  return key == Pause ? std::nullopt : std::optional{key};
}

bool Station::CanStart(std::string_view program) const {
  return !program.empty() && !missing_programs.contains(program);
}

void Station::Launch(Entry program, bool follow_hand_overs) {
  // The previous program must be gone before the members that it writes are cleared. Keys typed
  // ahead stay, so TypeAhead can come before Start.
  HangUp();
  end_ = {};
  hand_overs_.clear();
  thread_ = std::thread{[this, first = std::move(program), follow_hand_overs] {
    baton_.WaitAs(Baton::Program);
    try {
      RunOne(first);
      // The menu's name is recorded as a hand-over, but the menu itself is not run.
      while (follow_hand_overs && !end_.next_program.empty() && end_.next_program != MenuProgram) {
        RunOne(Named(end_.next_program));
      }
    } catch (const TerminalGone&) {
    } catch (...) {
      // An exception that left the thread would end the process.
      crash_ = std::current_exception();
    }
    // Reached after an exception too, or Resume would wait for good.
    baton_.PassTo(Baton::Test);
  }};
  Resume();
}

void Station::RunOne(const Entry& program) {
  Services services{{*this, *this, *this, *this}, block};
  const Runtime& real = services.ForProgram();
  InterceptedRecords records{real.records, intercept};
  // The same runtime as the real one, but for the records.
  Runtime runtime{real.screen,  real.keyboard, real.clock,  real.launcher, real.windows, records,
                  real.network, real.dos,      real.editor, real.help,     real.commands};
  end_ = program(runtime, block);
  if (!end_.next_program.empty()) hand_overs_.push_back(end_.next_program);
}

void Station::Resume() {
  baton_.PassTo(Baton::Program);
  baton_.WaitAs(Baton::Test);
  // The exchange empties crash_, so one crash is raised only once.
  if (crash_) std::rethrow_exception(std::exchange(crash_, nullptr));
}

// A program that is resumed without a key finds its terminal gone.
void Station::HangUp() {
  if (waiting_) baton_.PassTo(Baton::Program);
  // The ending thread passes the baton back to the test, so the next Launch finds it there.
  if (thread_.joinable()) thread_.join();
}

}  // namespace checkbook
