#pragma once

#include "files/checkbook_records.h"
#include "frame/console.h"

namespace checkbook {

// What the outstanding checks less the deposits in transit must come to.
Money ItemsNeeded(const BankControlRecord& account);

// The proof under the grid: on the left the statement balance that the items lead to, on the right
// the real one and what is still missing.
void ShowBeginningItemsBalance(Console& console, const BankControlRecord& account,
                               Money unreconciled_total);

}  // namespace checkbook
