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

void StoreBeginningItems(DataFiles& files, std::string_view account, const BeginningItems& items,
                         std::string_view last_deposit_number) {
  ProgramRun& run = files.gateway.Run();
  run.console.BlankLine(ItemMessageRow);
  ShowProgress(run.console, OneMoment);

  UnitOfWork unit{run.runtime};
  DeleteAllOfAccount(files.master, account);
  for (const ItemWorkRecord& item : items) {
    if (IsBlank(item.Amount())) continue;
    ShowProgress(run.console, Join(account, "  ", item.TransactionNumber()));
    files.master.Record() = BeginningItemMaster(item, account);
    RequireWritten(files.CallMasterFile(OpInsert));
  }
  if (!last_deposit_number.empty()) RecordIssuedNumber(files, account, last_deposit_number);
  unit.Commit();
  run.console.BlankLine(ItemMessageRow);
}

}  // namespace checkbook
