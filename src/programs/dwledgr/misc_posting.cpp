#include "programs/dwledgr/misc_posting.h"

#include <algorithm>

#include "files/posting_lock.h"
#include "files/record_digest.h"
#include "files/selected_account.h"
#include "files/unit_of_work.h"
#include "files/varied_number.h"
#include "reports/report_parameters.h"

namespace checkbook {
namespace {

// The values of RunParameter.
constexpr int FromMenu = 0;
constexpr int AfterReport = 10;

constexpr int ProgressRow = 13;

// The other side of a transfer, in the account that the line names.
CheckbookMasterRecord MirrorItemOf(const GlDistributionRecord& line) {
  const Money inflow = Money::Parse(line.DebitAmount()) - Money::Parse(line.CreditAmount());
  const bool deposit = inflow > Money{};

  CheckbookMasterRecord item;
  item.BankGlAccount() = line.DistributionAccount();
  item.EntryClass() = deposit ? "D" : "W";
  item.EntryType() = line.EntryType();
  item.TransactionNumber() = Join('T', line.TransactionNumber().substr(1));
  item.ClearedFlag() = "N";
  item.BalanceUpdatedFlag() = "N";
  item.PostedFlag() = "Y";
  item.AccountingPeriod() = line.AccountingPeriod();
  item.TransactionDate() = line.TransactionDate();
  item.EffectiveDate() = line.TransactionDate();
  StoreAmount(item.Amount(), (deposit ? inflow : -inflow).Text(), Justify::Left);
  item.Description() = line.Description();
  return item;
}

// The class and number by which an item and its lines are known within their account.
template <typename Record>
std::string EntryOf(const Record& record) {
  return Join(record.EntryClass(), record.TransactionNumber());
}

void AddToTotal(Field total, std::string_view amount) {
  StoreAmount(total, CalculateDecimalStrings(total, DecimalAdd, amount), Justify::Left);
}

}  // namespace

void MiscPosting::RunMiscPosting() {
  run_.Introduce("DWLEDGR");
  run_.runtime.dos.SetFileHandleCount(EnlargedHandleCount);
  files_.CallBankControlFile(OpOpen);
  RequireSelectedBankAccount(*this, files_);
  account_ = files_.control.Record().BankGlAccount();

  if (run_.Step() == FromMenu) PrepareMiscReport();
  if (run_.Step() == AfterReport) PostMiscItems();
  OnCloseFiles();
  run_.StartProgram(block_.NextProgram);
}

void MiscPosting::OnCloseFiles() {
  ApplyOpToFiles(OpClose, {&files_.control, &files_.master, &files_.history, &files_.distribution,
                           &files_.gl_summary, &files_.gl_control});
  station_.CloseStationRecord();
  run_.runtime.dos.SetFileHandleCount(RestoreHandleCount);
}

void MiscPosting::PrepareMiscReport() {
  block_.ReportParameters = ReportMarker + ReportAccountHeading(files_.control.Record(), 84);
  OnCloseFiles();
  StartReportOptions(run_, "DWPRINT", {1, 5});
}

void MiscPosting::PostMiscItems() {
  console_.ShowNewScreen();
  console_.PrintAt(ProgressRow, 19, "Posting Transaction Number :               ");
  ApplyOpToFiles(OpOpen, {&files_.master, &files_.history, &files_.distribution, &files_.gl_summary,
                          &files_.gl_control});
  station_.OpenStationRecord();
  PostingCutoff = ParseReportParams(block_.ReportParameters, MiscItemsLayout).ReportAsOfDate;
  files_.CallGlControlFile(OpGetFirst);
  PostingOpenPeriod = files_.gl_control.Record().GlFirstOpenPeriod();

  PostingLock lock{
      files_.gateway,
      station_,
      {&files_.control, &files_.master, &files_.history, &files_.distribution, &files_.gl_summary}};
  lock.LockPostingFiles();
  if (!IsAsListed()) {
    lock.ReleasePostingFiles();
    station_.CloseStationRecord();
    OfferNewList();
    return;
  }
  FindLeftTransfers();
  PostItems();
  PostLines();
  lock.ReleasePostingFiles();
  station_.CloseStationRecord();
  TellOfLeftTransfers();
}

// Under the lock, so that nothing can come between this look and the posting. The list may be of
// another account, when BANKPIK came between. While nobody has written the account's items and
// lines since, it holds as it stands. Else it holds if the items that it could have shown, those
// up to the newest that it listed, are still those it printed, each with its unposted lines.
// Without a list, as when the step is started by hand, whatever is there is posted.
bool MiscPosting::IsAsListed() {
  if (block_.ListedMiscItems.empty()) return true;
  if (!block_.ListedMiscItems.starts_with(account_)) return false;
  const FileStamp stamps = StampOfAccount({&files_.master, &files_.distribution}, account_);
  if (block_.ListedMiscItems == Join(account_, stamps)) return true;

  SinceTheList& since = since_list_.emplace();
  since.newest_line = block_.ListedMiscNewestLine;
  RecordDigest listed;
  ForEachOfAccount(files_.master, account_, [&](const CheckbookMasterRecord& item) {
    if (!IsToBeListed(item, PostingCutoff)) return;
    if (run_.request.FileSerial > block_.ListedMiscNewestItem) {
      since.unlisted.insert(EntryOf(item));
      return;
    }
    since.listed.insert(EntryOf(item));
    listed.Add(item.Image());
    ForEachUnpostedLine(files_, item,
                        [&](const GlDistributionRecord& line) { listed.Add(line.Image()); });
  });
  return listed.Text() == block_.ListedMiscDigest;
}

bool MiscPosting::IsItemToPost(const CheckbookMasterRecord& item) const {
  return !since_list_ || since_list_->listed.contains(EntryOf(item));
}

// The lines of a listed item are as it showed them. Of the others, those of an item stored after
// it wait with their item, and those that came without one wait for it. Read it straight after the
// line, whose serial tells whether it was there as the list began.
bool MiscPosting::IsLineToPost(const GlDistributionRecord& line) const {
  if (!since_list_) return true;
  const std::string entry = EntryOf(line);
  if (since_list_->listed.contains(entry)) return true;
  return !since_list_->unlisted.contains(entry) &&
         run_.request.FileSerial <= since_list_->newest_line;
}

// DWPRINT lists again, of the selected account, with the date and destination that were chosen,
// and hands back to this step.
void MiscPosting::OfferNewList() {
  console_.ShowNewScreen();  // nothing was posted
  console_.Beep();
  if (console_.ShowMessageAndWait(ChangedSinceListed) == KeyEsc) return;
  files_.ReadBankAccount(account_);
  block_.ReportParameters.replace(
      0, AccountHeadingWidth, ReportAccountHeading(files_.control.Record(), AccountHeadingWidth));
  block_.RunParameter = "2";
  block_.NextProgram = "DWPRINT";
}

// Under the lock, so that no account is deleted between this look and the posting. An account that
// was set up again in initial mode takes no transfer either, as it would at the entry: its
// beginning items would replace the other side.
void MiscPosting::FindLeftTransfers() {
  ForEachOfAccount(
      files_.distribution, account_,
      [&](const GlDistributionRecord& line) {
        if (line.IsPosted() || line.TransactionDate() > PostingCutoff) return;
        if (!IsLineToPost(line)) return;
        if (!line.NamesOtherBank() || IsLeft(line.EntryClass(), line.TransactionNumber())) return;
        files_.control.Record().BankGlAccount() = line.DistributionAccount();
        const bool found = files_.CallBankControlFile(OpGetEqual) == StatusOk;
        if (found && !files_.control.Record().InitialMode()) return;
        left_.push_back({std::string{line.EntryClass()}, std::string{line.TransactionNumber()},
                         Join(found ? "" : "there is no bank account ", line.DistributionAccount(),
                              found ? " is in initial mode" : "")});
      },
      EntryKey);
}

bool MiscPosting::IsLeft(std::string_view entry_class, std::string_view number) const {
  return std::ranges::any_of(left_, [&](const LeftTransfer& left) {
    return left.entry_class == entry_class && left.number == number;
  });
}

// After the posting, since no key is awaited while it holds the files.
void MiscPosting::TellOfLeftTransfers() {
  for (const LeftTransfer& left : left_) {
    console_.Beep();
    console_.ShowMessageAndWait(
        Join("Transfer ", left.number, " not posted: ", left.reason, ".  Press <Enter>."));
  }
}

// Copies the account's unposted items, up to the posting date, into history.
void MiscPosting::PostItems() {
  ForEachOfAccount(files_.master, account_, [&](CheckbookMasterRecord& item) {
    if (!IsToBeListed(item, PostingCutoff) || !IsItemToPost(item)) return;
    if (IsLeft(item.EntryClass(), item.TransactionNumber())) return;
    console_.PrintAt(ProgressRow, 49, Join(item.TransactionNumber(), ' ', item.TransactionDate()));
    UnitOfWork unit{run_.runtime};
    files_.history.Record() = HistoryOf(item);
    RequireWritten(files_.CallHistoryFile(OpInsert));
    item.PostedFlag() = "Y";
    RequireWritten(files_.CallMasterFile(OpUpdate));
    unit.Commit();
  });
}

// The period leads the key, so the walk meets a line again that it has moved out of a closed
// period. By then the line is posted.
void MiscPosting::PostLines() {
  ForEachRecord(files_.distribution, [&](GlDistributionRecord& line) {
    if (line.BankGlAccount() != account_ || line.IsPosted()) return;
    if (line.TransactionDate() > PostingCutoff) return;
    if (!IsLineToPost(line) || IsLeft(line.EntryClass(), line.TransactionNumber())) return;
    UnitOfWork unit{run_.runtime};
    if (line.AccountingPeriod() < PostingOpenPeriod) line.AccountingPeriod() = PostingOpenPeriod;
    AddToSummary(line);
    line.GlPostedFlag() = "Y";
    RequireWritten(files_.CallDistributionFile(OpUpdate));
    if (line.NamesOtherBank()) AddPostedItem(files_, MirrorItemOf(line));
    unit.Commit();
  });
}

void MiscPosting::AddToSummary(const GlDistributionRecord& line) {
  GlPostingSummaryRecord& summary = files_.gl_summary.Record();
  summary.GlAccount() = line.DistributionAccount();
  summary.AccountingPeriod() = line.AccountingPeriod();
  if (files_.CallGlSummaryFile(OpGetEqual) == StatusOk) {
    AddToTotal(summary.DebitTotal(), line.DebitAmount());
    AddToTotal(summary.CreditTotal(), line.CreditAmount());
    RequireWritten(files_.CallGlSummaryFile(OpUpdate));
  } else {
    summary.DebitTotal() = line.DebitAmount();
    summary.CreditTotal() = line.CreditAmount();
    RequireWritten(files_.CallGlSummaryFile(OpInsert));
  }
}

}  // namespace checkbook
