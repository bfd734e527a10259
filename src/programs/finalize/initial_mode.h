#pragma once

#include "files/data_files.h"
#include "programs/finalize/statement.h"

namespace checkbook {

// Ends the initial mode of the account in the control buffer, as one unit of work: its items become
// its history, which opens with the statement of the take-over.
//
// Changes nothing when the proof no longer holds (another station has changed the account's
// statement or its beginning items, or has ended the mode already), nor when the items are no
// longer those that the report showed.
CloseOutcome CopyBeginningItemsToHistory(DataFiles& files, const ProvedStatement& statement);

}  // namespace checkbook
