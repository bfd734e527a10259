#pragma once

#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "programs/opnitems/item_grid.h"

namespace checkbook {

// The account's beginning items in CBMAST, which a save replaces. Its later items are left alone.
// Failures are RunTimeErrors.
class BeginningItemStore {
 public:
  BeginningItemStore(DataFiles& files, const BankControlRecord& account)
      : files_{files}, account_{account} {}

  // Later saves may replace these items, and no others.
  const std::vector<CheckbookMasterRecord>& ReadItems();

  // As they are now: more can be taken in at any time.
  LaterItems ReadLaterItems() { return ItemsOnFile(/*beginning=*/false); }

  // Replaces the items with those of these that have an amount, and keeps `last_deposit_number`,
  // unless it is empty. All or nothing. False, with nothing stored, when another station has
  // changed the items or ended the initial mode: its work would vanish unseen. The progress takes
  // the message row.
  bool StoreBeginningItems(const BeginningItems& items, std::string_view last_deposit_number);

 private:
  std::vector<CheckbookMasterRecord> ItemsOnFile(bool beginning);
  bool IsAsRead();

  DataFiles& files_;
  const BankControlRecord& account_;
  std::vector<CheckbookMasterRecord> as_read_;
};

}  // namespace checkbook
