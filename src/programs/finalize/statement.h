#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/data_files.h"
#include "frame/dates.h"
#include "frame/decimal.h"
#include "frame/text.h"
#include "reports/report_parameters.h"

namespace checkbook {

// The bank statement against which an account was proved, and which the reports have shown.
struct ProvedStatement {
  std::string date;  // YYMMDD
  Money balance;
};

inline ProvedStatement StatementIn(std::string_view report_parameters) {
  return {RecordDate(Slice(report_parameters, ReconciliationLayout.date, 6)),
          Money::Parse(Slice(report_parameters, ReconciliationLayout.balance, AmountWidth))};
}

// What came of acting on a proved statement. Only Done has changed anything.
enum class CloseOutcome : std::uint8_t {
  Done,
  AccountGone,          // another station has deleted the account
  NoLongerProves,       // another station has changed the account or its proof
  ChangedSinceReports,  // it still proves, but not with the items that the reports showed
};

// Whether the account's items are as the first report found them. Any write to one of them, by
// whichever station, gives them another stamp: so also one that has left the proof standing, such
// as an item taken in that no report has listed. Read it inside the unit that acts on the items.
inline bool IsAsReported(DataFiles& files, std::string_view account) {
  return files.master.StampOfAccount(account) == files.gateway.Run().block.ReportedItemFile;
}

}  // namespace checkbook
