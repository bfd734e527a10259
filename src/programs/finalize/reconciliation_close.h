#pragma once

#include "files/data_files.h"
#include "files/station_file.h"
#include "programs/finalize/statement.h"

namespace checkbook {

// Closes the statement for the account in the control buffer, as one unit of work under the posting
// lock: the posted items up to its date are counted into the checkbook balance, the cleared ones
// among them are removed, the statement balances move on, and history that is past its retention is
// folded into its opening balance.
//
// Changes nothing when another station has meanwhile closed the account or changed its cleared
// items so that they no longer explain the statement, nor when the items are no longer those that
// the reports showed.
CloseOutcome CloseReconciliation(DataFiles& files, StationFile& station,
                                 const ProvedStatement& statement);

}  // namespace checkbook
