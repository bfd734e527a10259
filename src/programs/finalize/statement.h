#pragma once

#include <string>
#include <string_view>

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

}  // namespace checkbook
