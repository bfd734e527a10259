#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/data_files.h"
#include "files/record_digest.h"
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

// Whether the account's items are as the first report found them, as far as the reports and the
// close take them: those of the statement's reach. While nobody has written the account's items
// since, they are; else they are if those items still give the digest that the report took, so an
// entry dated after the statement and not cleared changes nothing. Read it inside the unit that
// acts on the items.
inline bool IsAsReported(DataFiles& files, std::string_view account,
                         const ProvedStatement& statement) {
  const HandOverBlock& block = files.gateway.Run().block;
  return files.master.StampOfAccount(account) == block.ReportedItemFile ||
         DigestOfStatementItems(files, account, statement.date) == block.ReportedItemDigest;
}

}  // namespace checkbook
