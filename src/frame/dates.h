#pragma once

#include <string>
#include <string_view>

#include "runtime/clock.h"

// Years have two digits and no century. Records hold dates as YYMMDD, so that they compare as
// texts; people type MMDDYY and read MM/DD/YY.

namespace checkbook {

struct YearMonth {
  int year;
  int month;
};

// Brings the month into 1 to 12, carrying whole years.
YearMonth NormaliseMonth(YearMonth date);

int GetDaysInMonth(YearMonth date);

// A day that its month does not have is carried into the next.
std::string AddDays(std::string_view yymmdd, int days);

// Six digits that name a day of the calendar.
bool IsValidDate(std::string_view yymmdd);

std::string RecordDate(const LocalTime& time);
std::string RecordDate(std::string_view mmddyy);
std::string TypedDate(std::string_view yymmdd);
std::string DisplayDate(std::string_view yymmdd);

}  // namespace checkbook
