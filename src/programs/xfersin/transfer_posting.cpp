#include "programs/xfersin/transfer_posting.h"

#include <algorithm>
#include <utility>

#include "files/posting_lock.h"
#include "files/unit_of_work.h"
#include "files/varied_number.h"
#include "reports/report_parameters.h"

namespace checkbook {
namespace {

// The values of RunParameter.
constexpr int FromMenu = 0;
constexpr int AfterReport = 10;

constexpr int ProgressRow = 7;

bool IsVoid(const CheckbookMasterRecord& item) { return item.EntryType() == "V"; }

bool IsCheck(const CheckbookMasterRecord& item) {
  return item.EntryType() == "R" || item.EntryType() == "M" || item.EntryType() == "B";
}

bool SameAmount(const CheckbookMasterRecord& a, const CheckbookMasterRecord& b) {
  return Money::Parse(a.Amount()) == Money::Parse(b.Amount());
}

// A varied number has lost a character, so 0A01002 may have been 0001002 or 0101002: only its
// amount tells. A beginning check has its number without leading zeros, however payables writes it.
std::vector<CheckbookMasterRecord> ChecksNumberedLike(DataFiles& files,
                                                      CheckbookMasterRecord item) {
  item.EntryClass() = "W";
  std::vector<CheckbookMasterRecord> checks = ItemsNumberedLike(files, item);
  Field number = item.TransactionNumber();
  std::erase_if(checks, [&](const CheckbookMasterRecord& stored) {
    return stored.TransactionNumber() != number && !SameAmount(stored, item);
  });
  if (IsDigits(Trim(number))) {
    number = PadLeft(FormatNumber(WholeNumber(number)), number.Width());
    files.master.Record() = item;
    if (files.CallMasterFile(OpGetEqual) == StatusOk) checks.push_back(files.master.Record());
  }
  std::erase_if(checks, [](const auto& stored) { return !IsCheck(stored); });
  return checks;
}

CheckbookMasterRecord ItemOf(const TransferInRecord& transfer) {
  CheckbookMasterRecord item;
  item.Identity() = transfer.Identity();
  item.ClearedFlag() = IsVoid(item) ? "Y" : "N";  // the bank will never see a void
  item.BalanceUpdatedFlag() = "N";
  item.PostedFlag() = "Y";
  item.TransactionDate() = transfer.TransactionDate();
  item.EffectiveDate() = transfer.EffectiveDate();
  item.Amount() = transfer.Amount();
  item.Description() = transfer.Description();
  return item;
}

std::string RepeatsLine(int count) {
  return Join(FormatNumber(count), count == 1 ? " record was passed over as a repeat."
                                              : " records were passed over as repeats.");
}

}  // namespace

void TransferPosting::RunTransferPosting() {
  run_.Introduce("XFERSIN");
  if (run_.Step() == FromMenu) PrepareTransferReport();
  if (run_.Step() == AfterReport) ConfirmAndPost();
  run_.StartProgram(block_.NextProgram);
}

void TransferPosting::OnCloseFiles() {
  ApplyOpToFiles(OpClose, {&files_.control, &files_.master, &files_.history, &files_.transfer_in,
                           &files_.dictionary});
  station_.CloseStationRecord();
  run_.runtime.dos.SetFileHandleCount(RestoreHandleCount);
}

void TransferPosting::PrepareTransferReport() { StartReportOptions(run_, "XFERRPT", {2, 4}); }

void TransferPosting::ConfirmAndPost() {
  constexpr std::string_view Question = "Press <Enter> to post AR and AP,  Press <Esc> to abort.";
  if (console_.ShowMessageAndWait(Question) == KeyEsc) return;
  run_.runtime.dos.SetFileHandleCount(EnlargedHandleCount);
  const std::string_view refusal = PostTransfers();
  OnCloseFiles();
  if (!refusal.empty()) {
    console_.ShowNewScreen();  // nothing was posted
    console_.Beep();
    if (console_.ShowMessageAndWait(refusal) == KeyEsc) return;
    PrepareTransferReport();
  }

  console_.ShowNewScreen();
  console_.ShowMessage(12, "Posting is complete.  Press any key to return to the menu.");
  if (repeats_ > 0) console_.ShowMessage(14, RepeatsLine(repeats_));
  console_.Sound(NoticeTone);
  console_.FlushKeys();
  console_.WaitForKey();
}

std::string_view TransferPosting::PostTransfers() {
  console_.ShowNewScreen();
  console_.PrintAt(ProgressRow, 22, "Posting transaction  ");
  ApplyOpToFiles(OpOpen, {&files_.control, &files_.master, &files_.history, &files_.transfer_in,
                          &files_.dictionary});
  station_.OpenStationRecord();

  PostingLock lock{files_.gateway, station_, {&files_.master, &files_.history}};
  lock.LockPostingFiles();
  const bool listed = !block_.ListedPostFile.empty();
  const std::string_view refusal = listed ? WhyNotAsListed() : "";
  if (!refusal.empty()) {
    lock.ReleasePostingFiles();
    station_.CloseStationRecord();
    return refusal;
  }
  ForEachRecord(files_.transfer_in, [&](const TransferInRecord& transfer) {
    if (files_.ReadBankAccount(transfer.BankGlAccount()) == StatusOk) TakeIn(transfer);
  });
  // Before the release, while nobody can deliver a record that the walk has not seen.
  if (listed) files_.CreateFile(files_.transfer_in, files_.transfer_in.DictionaryName());
  lock.ReleasePostingFiles();
  station_.CloseStationRecord();
  return {};
}

// Under the lock, so that nothing can be delivered, and no bank account added or removed, between
// this look and the posting. Each delivery must be as listed, and go where the list said: into its
// bank account, or lost for want of one. Says which of these no longer holds, if one doesn't.
std::string_view TransferPosting::WhyNotAsListed() {
  if (block_.ListedPostFile != files_.transfer_in.Stamp()) return ChangedSinceListed;
  const bool as_listed = block_.ListedBankAccounts == files_.control.Stamp() ||
                         block_.ListedLostAccounts == LostAccounts();
  return as_listed ? "" : AccountsChangedSinceListed;
}

// The accounts of CBPOST that are not bank accounts, in the order in which the list named them.
std::string TransferPosting::LostAccounts() {
  std::string lost;
  std::string account;
  ForEachRecord(files_.transfer_in, [&](const TransferInRecord& transfer) {
    if (transfer.BankGlAccount() == account) return;
    account = transfer.BankGlAccount();
    if (files_.ReadBankAccount(account) != StatusOk) lost += account;
  });
  return lost;
}

void TransferPosting::TakeIn(const TransferInRecord& transfer) {
  console_.PrintAt(ProgressRow, 44,
                   Join(transfer.BankGlAccount(), ' ', transfer.TransactionNumber()));
  const CheckbookMasterRecord item = ItemOf(transfer);
  UnitOfWork unit{run_.runtime};
  if (IsOnFile(item)) {
    ++repeats_;
  } else {
    AddPostedItem(files_, item);
    if (IsVoid(item)) ClearVoidedCheck(item);
  }
  RequireWritten(files_.CallTransferInFile(OpDelete));
  unit.Commit();
}

// Whether the item was delivered before. Another item that merely has its number is no repeat.
bool TransferPosting::IsOnFile(const CheckbookMasterRecord& item) {
  return std::ranges::any_of(ItemsNumberedLike(files_, item), [&](const auto& stored) {
    return stored.EntryType() == item.EntryType() &&
           stored.TransactionDate() == item.TransactionDate() &&
           stored.EffectiveDate() == item.EffectiveDate() && SameAmount(stored, item) &&
           stored.Description() == item.Description();
  });
}

// The check keeps its BalanceUpdatedFlag: unless a close has counted it, the next one must, along
// with the void.
void TransferPosting::ClearVoidedCheck(const CheckbookMasterRecord& void_item) {
  const std::vector<CheckbookMasterRecord> checks = ChecksNumberedLike(files_, void_item);
  if (checks.empty()) return;

  // Several checks can have come with one number.
  const auto likelihood = [&](const CheckbookMasterRecord& check) {
    return std::pair{SameAmount(check, void_item), !check.IsCleared()};
  };
  files_.master.Record() = *std::ranges::max_element(checks, {}, likelihood);
  RequireWritten(files_.CallMasterFile(OpGetEqual));
  files_.master.Record().ClearedFlag() = "Y";
  RequireWritten(files_.CallMasterFile(OpUpdate));
}

}  // namespace checkbook
