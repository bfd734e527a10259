#pragma once

#include <string_view>

#include "files/data_files.h"
#include "reports/report_parameters.h"

// Which open items a report takes, and in which order, by its date and its date basis.

namespace checkbook {

inline bool ByTransactionDate(const ReportParams& params) { return params.ReportDateBasis == 'T'; }

inline std::string_view DateBasisText(const ReportParams& params) {
  return ByTransactionDate(params) ? "transaction" : "effective";
}

// Either key of CBMAST brings an account's deposits before its withdrawals.
inline int ItemKeyNumber(const ReportParams& params) {
  return params.ReportDateBasis == 'E' ? EffectiveDateKey : 0;
}

inline std::string_view ItemDate(const OpenItemRecord& item, const ReportParams& params) {
  return ByTransactionDate(params) ? item.TransactionDate() : item.EffectiveDate();
}

inline bool IsPostedAsOf(const OpenItemRecord& item, const ReportParams& params) {
  return item.IsPosted() && ItemDate(item, params) <= params.ReportAsOfDate;
}

// The items that lead from CheckbookBalance to the cash account total.
inline bool ChangesCashTotal(const OpenItemRecord& item, const ReportParams& params) {
  return IsPostedAsOf(item, params) && !item.IsCounted();
}

}  // namespace checkbook
