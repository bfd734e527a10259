#pragma once

#include <string>
#include <string_view>

#include "files/checkbook_records.h"
#include "runtime/clock.h"

namespace checkbook {

// The two lines with which every page of every report begins, each as wide as the report.
struct PageHeading {
  std::string HeadingLine1;  // a picture for RunDate, RunTime and the page number
  std::string HeadingLine2;
};

// Centres the title in the first line and the company's heading text in the second. Either is left
// out when it would touch its neighbours.
PageHeading BuildReportHeading(std::string_view title, std::string_view heading_text, int width);

std::string RunDate(const LocalTime& time);  // 03JAN90
std::string RunTime(const LocalTime& time);  // 09:30

// "Cash Account", the account and its name.
std::string CashAccountText(const BankControlRecord& account);

// That text and the number at the bank, centred: the sub-heading of a report on one account.
std::string AccountLine(const BankControlRecord& account, int width);

}  // namespace checkbook
