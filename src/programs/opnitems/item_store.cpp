/*
 * Reads an account's beginning items from the master file and replaces them as a set. ReadItems
 * remembers what it found; StoreBeginningItems compares that with the file, then deletes the old
 * items and inserts the new ones within one unit of work. ReadItems has to come before a save:
 * without it the remembered list is empty, and a beginning item on file makes the save refuse.
 */
#include "programs/opnitems/item_store.h"

#include "files/transaction_number.h"
#include "files/unit_of_work.h"
#include "programs/opnitems/item_grid_form.h"

namespace checkbook {
namespace {

// A beginning item is in the books and in the checkbook balance already; only the bank has yet to
// see it.
CheckbookMasterRecord BeginningItemMaster(const ItemWorkRecord& item, std::string_view account) {
  CheckbookMasterRecord master;
  master.Image() = item.Image();
  master.BankGlAccount() = account;
  master.ClearedFlag() = "N";
  master.BalanceUpdatedFlag() = "Y";
  master.PostedFlag() = "Y";
  return master;
}

constexpr std::string_view OneMoment = "ONE MOMENT PLEASE ...";

// Each text covers the one before it.
void ShowProgress(Console& console, std::string_view text) {
  console.PrintAt(ItemMessageRow, 29, Fit(text, Length(OneMoment)));
}

}  // namespace

const std::vector<CheckbookMasterRecord>& BeginningItemStore::ReadItems() {
  return as_read_ = ItemsOnFile(/*beginning=*/true);
}

bool BeginningItemStore::StoreBeginningItems(const BeginningItems& items,
                                             std::string_view last_deposit_number) {
  ProgramRun& run = files_.gateway.Run();
  const std::string_view account = account_.BankGlAccount();
  run.console.BlankLine(ItemMessageRow);
  ShowProgress(run.console, OneMoment);

  UnitOfWork unit{run.runtime};
  // Nothing has been written yet, so this return leaves the file as the other station left it.
  if (!IsAsRead()) return false;
  // Goes before the inserts: a walk after them would meet the new items as well and could delete
  // them.
  ForEachOfAccount(files_.master, account, [this](const CheckbookMasterRecord& item) {
    if (IsBeginningItem(item, account_)) RequireWritten(files_.CallMasterFile(OpDelete));
  });
  for (const ItemWorkRecord& item : items) {
    if (IsBlank(item.Amount())) continue;
    ShowProgress(run.console, Join(account, "  ", item.TransactionNumber()));
    files_.master.Record() = BeginningItemMaster(item, account);
    RequireWritten(files_.CallMasterFile(OpInsert));
  }
  if (!last_deposit_number.empty()) RecordIssuedNumber(files_, account, last_deposit_number);
  ReadItems();  // the user may stay and save again
  unit.Commit();
  run.console.BlankLine(ItemMessageRow);
  return true;
}

std::vector<CheckbookMasterRecord> BeginningItemStore::ItemsOnFile(bool beginning) {
  std::vector<CheckbookMasterRecord> items;
  ForEachOfAccount(files_.master, account_.BankGlAccount(), [&](const CheckbookMasterRecord& item) {
    if (IsBeginningItem(item, account_) == beginning) items.push_back(item);
  });
  return items;
}

// The control record is read afresh first, since the mode test looks at that record. The lists are
// compared in file order, so an item added, removed or altered since ReadItems makes them differ.
bool BeginningItemStore::IsAsRead() {
  return files_.ReadBankAccount(account_.BankGlAccount()) == StatusOk &&
         files_.control.Record().InitialMode() == account_.InitialMode() &&
         ItemsOnFile(/*beginning=*/true) == as_read_;
}

}  // namespace checkbook
