/*
 * Removes a bank account with its master, transfer and history records, once the user has agreed
 * to what will be lost. Confirm looks for dependents, refuses if something is unposted, and keeps
 * its findings in confirmed_. DeleteAccountRecords then looks again inside a unit of work and
 * deletes only if the findings are the same; otherwise it goes back to Confirm.
 */
#include "programs/bankdef/account_deletion.h"

#include <utility>

#include "files/account_hold.h"
#include "files/unit_of_work.h"

namespace checkbook {
namespace {

constexpr int FirstNoticeRow = 22;

template <typename Record>
bool HasRecordOf(DataFile<Record>& file, std::string_view account) {
  bool found = false;
  ForEachOfAccount(file, account, [&found](const Record&) {
    found = true;
    return Walk::Stop;
  });
  return found;
}

}  // namespace

bool AccountDeletion::Confirm() {
  // Kept even when the answer turns out to be no, so DeleteAccountRecords may follow only a true
  // result.
  confirmed_ = FindDependents();
  if (confirmed_.unposted) {
    console_.Beep();
    console_.ShowMessageAndWait(
        "You must post all miscellaneous items before you delete this account.  Press <Esc>.");
    return false;
  }
  if (!confirmed_.transfer_from.empty()) {
    console_.Beep();
    console_.ShowMessageAndWait(Join("You must post the transfers of ", confirmed_.transfer_from,
                                     " before you delete this account.  Press <Esc>."));
    return false;
  }
  return confirmed_ == Dependents{} || AskAboutDependents();
}

Status AccountDeletion::DeleteAccountRecords() {
  // Taken before the control record is deleted, since the deletions after it still need the
  // account.
  const std::string account = files_.control.Record().BankGlAccount().Text();
  do {
    UnitOfWork unit{files_.gateway.Run().runtime};  // over before the user is asked again
    // If another station has added the first history record since the user agreed, history is now
    // true against false, nothing is deleted, and Confirm asks again.
    if (FindDependents() == confirmed_) {
      if (const Status status = files_.CallBankControlFile(OpDelete); status != StatusOk) {
        return status;
      }
      DeleteAllOfAccount(files_.master, account);
      DeleteAllOfAccount(files_.transfer_in, account);
      DeleteAllOfAccount(files_.history, account);
      unit.Commit();
      return StatusOk;
    }
  } while (Confirm());
  return StatusNoRecord;
}

AccountDeletion::Dependents AccountDeletion::FindDependents() {
  const std::string_view account = files_.control.Record().BankGlAccount();
  Dependents found{.post = HasRecordOf(files_.transfer_in, account),
                   .history = HasRecordOf(files_.history, account)};
  ForEachOfAccount(files_.master, account, [&](const CheckbookMasterRecord& item) {
    found.master = true;
    // Overwritten for each item, which is right only because the walk stops at the first one that
    // is held.
    found.unposted = HoldOn(account, item) != AccountHold::None;
    return found.unposted ? Walk::Stop : Walk::Continue;
  });
  if (found.unposted) return found;

  // The whole file is read, because a line of another account can name this one in a transfer.
  // Only the first hold is reported.
  ForEachRecord(files_.distribution, [&](const GlDistributionRecord& line) {
    switch (HoldOn(account, line)) {
      case AccountHold::None: return Walk::Continue;
      case AccountHold::UnpostedItem: found.unposted = true; break;
      case AccountHold::NamedByTransfer: found.transfer_from = line.BankGlAccount(); break;
    }
    return Walk::Stop;
  });
  return found;
}

bool AccountDeletion::AskAboutDependents() {
  const std::pair<bool, std::string_view> notices[] = {
      {confirmed_.master,
       "Master records found for this bank account.  They will also be removed."},
      {confirmed_.post, "Posted records found for this bank account.  They will also be removed."},
      {confirmed_.history,
       "History records found for this bank account.  They will also be removed."},
  };
  int NoticeRow = FirstNoticeRow;
  for (const auto& [found, text] : notices) {
    // Only notices that apply take a row: with master and history records alone, they stand on
    // rows 22 and 23.
    if (found) ShowDeletionNotice(NoticeRow++, text);
  }
  console_.Beep();
  // Keys typed ahead must not answer the question.
  console_.FlushKeys();
  ShowDeletionNotice(StatusRow, "Press <Enter> to delete.  Press <Esc> to abort.");
  const Key answer = console_.WaitForEnterOrEsc();

  console_.SetNormalColours();
  for (int row = FirstNoticeRow; row <= StatusRow; ++row) console_.BlankLine(row);
  return answer == KeyEnter;
}

// Blanks the row in normal colours, so that only the text stands out. The message colours stay in
// force for the caller to reset.
void AccountDeletion::ShowDeletionNotice(int row, std::string_view text) {
  console_.SetNormalColours();
  console_.BlankLine(row);
  console_.SetMessageColours();
  console_.ShowMessage(row, text);
}

}  // namespace checkbook
