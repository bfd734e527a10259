/*
 * Checks date arithmetic and validation on six-digit year, month, day strings.
 */
#include "frame/dates.h"

#include <gmock/gmock.h>

namespace checkbook {
namespace {

TEST(AddDays, CarriesOverMonthsYearsAndTheCentury) {
  // February 1999 has 28 days, so 990230 plus 0 rolls on to 990302, although IsValidDate refuses
  // such dates. 1988 is a leap year, hence 880229.
  const struct {
    const char* date;
    int days;
    const char* result;
  } cases[] = {{"991225", 7, "000101"},  {"000225", 7, "000303"}, {"010225", 7, "010304"},
               {"990131", 30, "990302"}, {"990230", 0, "990302"}, {"880301", -1, "880229"}};
  for (const auto& c : cases) EXPECT_EQ(AddDays(c.date, c.days), c.result) << c.date;
}

TEST(IsValidDate, KnowsTheCalendar) {
  EXPECT_TRUE(IsValidDate("880229"));
  for (const char* date : {"890229", "881301", "880100", "880431", "88 101", "      ", "8801"}) {
    EXPECT_FALSE(IsValidDate(date)) << date;
  }
}

}  // namespace
}  // namespace checkbook
