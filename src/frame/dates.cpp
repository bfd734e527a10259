/*
 * Takes dates apart into pairs of digits and puts them together in the order wanted. For calendar
 * work a YYMMDD text becomes a YearMonth and a day; AddDays moves the day across month ends one
 * month at a time, and FormatDate turns the outcome back into six digits.
 */
#include "frame/dates.h"

#include <array>

#include "frame/text.h"

namespace checkbook {
namespace {

// The first, second or third pair of digits; blanks where the date is too short.
std::string Pair(std::string_view date, int index) { return Fit(Slice(date, 2 * index - 1, 2), 2); }

int PairValue(std::string_view date, int index) {
  return static_cast<int>(WholeNumber(Pair(date, index)));
}

std::string FormatDate(YearMonth date, int day) {
  // Keeps the year within 00 to 99 when a carry leaves the century: 100 becomes 00, and -1 becomes
  // 99, where % alone would leave -1.
  const int year = (date.year % 100 + 100) % 100;
  return Join(ZeroFilled(year, 2), ZeroFilled(date.month, 2), ZeroFilled(day, 2));
}

}  // namespace

YearMonth NormaliseMonth(YearMonth date) {
  for (; date.month > 12; date.month -= 12) ++date.year;
  for (; date.month < 1; date.month += 12) --date.year;
  return date;
}

int GetDaysInMonth(YearMonth date) {
  constexpr std::array Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  date = NormaliseMonth(date);
  // Without a century, every fourth year is a leap year, 00 included.
  if (date.month == 2 && date.year % 4 == 0) return 29;
  return Days.at(static_cast<std::size_t>(date.month - 1));
}

std::string AddDays(std::string_view yymmdd, int days) {
  YearMonth date = NormaliseMonth({PairValue(yymmdd, 1), PairValue(yymmdd, 2)});
  int day = PairValue(yymmdd, 3) + days;
  while (day > GetDaysInMonth(date)) {
    day -= GetDaysInMonth(date);
    date = NormaliseMonth({date.year, date.month + 1});
  }
  while (day < 1) {
    // The month goes back first, as its own length is what must be added: 240301 less 1 is day 0,
    // then 29 of February.
    date = NormaliseMonth({date.year, date.month - 1});
    day += GetDaysInMonth(date);
  }
  return FormatDate(date, day);
}

// Adding no days still normalises, so a text that names no calendar day comes back changed: 230230
// as 230302.
bool IsValidDate(std::string_view yymmdd) { return AddDays(yymmdd, 0) == yymmdd; }

std::string RecordDate(const LocalTime& time) {
  return FormatDate({time.year, time.month}, time.day);
}

std::string RecordDate(std::string_view mmddyy) {
  return Join(Pair(mmddyy, 3), Pair(mmddyy, 1), Pair(mmddyy, 2));
}

std::string TypedDate(std::string_view yymmdd) {
  return Join(Pair(yymmdd, 2), Pair(yymmdd, 3), Pair(yymmdd, 1));
}

std::string DisplayDate(std::string_view yymmdd) {
  return Join(Pair(yymmdd, 2), '/', Pair(yymmdd, 3), '/', Pair(yymmdd, 1));
}

}  // namespace checkbook
