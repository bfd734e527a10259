/*
 * Checks decimal arithmetic on text, the storing of amounts in fixed-width record fields, and the
 * Money type. Amounts may be padded on either side or left blank, and a result that is too large
 * must show up as a text or an error, not as a shortened number.
 */
#include "frame/decimal.h"

#include <gmock/gmock.h>

#include "files/checkbook_records.h"
#include "runtime/error.h"

namespace checkbook {
namespace {

TEST(CalculateDecimalStrings, IsExactAndRoundsHalfAwayFromZero) {
  // Halves round away from zero, so -2.345 gives -2.35. Reading stops at a stray character: "12x"
  // counts as 12. A tiny negative result keeps its sign as "-0.00". Fourteen digits before the
  // point still fit; one cent more than 99999999999999.99 is an overflow.
  const struct {
    const char* first;
    DecimalOperator operation;
    const char* second;
    int decimals;
    const char* result;
  } cases[] = {
      {"12.5", DecimalAdd, "0.125", 2, "12.63"},
      {"1.5", DecimalMultiply, "2", 2, "3.00"},
      {"0", DecimalSubtract, "5", 0, "-5"},
      {"       12.50", DecimalAdd, "7.25        ", 2, "19.75"},
      {"-2.345", DecimalAdd, "0", 2, "-2.35"},
      {"100.00", DecimalSubtract, "33.333", 2, "66.67"},
      {"2.5", DecimalMultiply, "0.5", 0, "1"},
      {"0.125", DecimalAdd, "0.125", 1, "0.3"},
      {"0.0049", DecimalAdd, "", 2, "0.00"},
      {"   ", DecimalAdd, ".", 2, "0.00"},
      {"12x", DecimalAdd, "-.5", 2, "11.50"},
      {"0.001", DecimalSubtract, "0.004", 2, "-0.00"},
      {"49999999999999.99", DecimalAdd, "50000000000000.00", 2, "99999999999999.99"},
      {"50000000000000.00", DecimalAdd, "50000000000000.00", 2, "OVERFLOW"},
      {"9999999999999", DecimalMultiply, "-9999999999999", 2, "OVERFLOW"},
      {"123456789012345678901234567890", DecimalAdd, "1", 2, "OVERFLOW"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalculateDecimalStrings(c.first, c.operation, c.second, c.decimals), c.result)
        << c.first << " and " << c.second;
  }
}

TEST(StoreAmount, NeverStoresWhatDoesNotFit) {
  GlPostingSummaryRecord record;
  StoreAmount(record.DebitTotal(), "999999999.99");
  StoreAmount(record.CreditTotal(), "5.00", Justify::Left);
  EXPECT_THROW(StoreAmount(record.DebitTotal(), "1000000000.00"), RunTimeError);
  EXPECT_THROW(StoreAmount(record.CreditTotal(), OverflowText), RunTimeError);
  // Both fields are 12 wide, so "5.00" is followed by eight blanks. The refused amounts have left
  // the earlier ones in place.
  EXPECT_EQ(record.Image().View().substr(11), "999999999.995.00        ");
}

TEST(Money, ReadsEveryFormOfAnAmount) {
  for (const char* five : {"        5.00", "5.00        ", "5", "005.0", "4.995"}) {
    EXPECT_EQ(Money::Parse(five).Cents(), 500) << five;
  }
  // Unlike CalculateDecimalStrings, Money drops the sign of a zero.
  EXPECT_EQ(Money::Parse("-0.00").Text(), "0.00");
  EXPECT_EQ((Money::Parse("") - Money::Parse(".05")).RightJustified(), "       -0.05");
}

}  // namespace
}  // namespace checkbook
