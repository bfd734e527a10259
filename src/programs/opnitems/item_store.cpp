#include "programs/opnitems/item_store.h"

#include "files/transaction_number.h"
#include "files/unit_of_work.h"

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

}  // namespace

void StoreBeginningItems(DataFiles& files, std::string_view account, const BeginningItems& items,
                         std::string_view last_deposit_number) {
  UnitOfWork unit{files.gateway.Run().runtime};
  DeleteAllOfAccount(files.master, account);
  for (const ItemWorkRecord& item : items) {
    if (IsBlank(item.Amount())) continue;
    files.master.Record() = BeginningItemMaster(item, account);
    RequireWritten(files.CallMasterFile(OpInsert));
  }
  if (!last_deposit_number.empty()) RecordIssuedNumber(files, account, last_deposit_number);
  unit.Commit();
}

}  // namespace checkbook
