#pragma once

#include <string_view>

#include "files/data_files.h"
#include "programs/opnitems/item_grid.h"

namespace checkbook {

// Replaces all of the account's open items with those of these that have an amount, and keeps
// `last_deposit_number`, unless it is empty. All or nothing; raises ErrorRecordWrite. Its progress
// takes the message row.
void StoreBeginningItems(DataFiles& files, std::string_view account, const BeginningItems& items,
                         std::string_view last_deposit_number);

}  // namespace checkbook
