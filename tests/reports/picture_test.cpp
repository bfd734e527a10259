/*
 * Checks how FillPicture sets text, numbers and amounts into the fields of a print picture.
 */
#include "reports/picture.h"

#include <gmock/gmock.h>

namespace checkbook {
namespace {

TEST(FillPicture, FillsFieldsFromLeftToRight) {
  const auto amount = Money::Parse;
  // The text 315 is cut to the two places of its field, and the last field, which has no value
  // left, turns into blanks.
  EXPECT_EQ(FillPicture(R"(\\/\\ no. \   \|\ \|)", {"03", "315", "7"}), "03/31 no. 7    |   |");
  EXPECT_EQ(FillPicture("Page ####.", {12}), "Page   12.");
  // A minus behind the places prints the sign there, or a blank for zero; without it the sign goes
  // in front.
  EXPECT_EQ(FillPicture("###.##-|###.##-|###.##", {amount("-1.5"), amount("0"), amount("-.05")}),
            "  1.50-|  0.00 | -0.05");
  EXPECT_EQ(FillPicture(" ###,### |###,###", {1234, 123}), "   1,234 |    123");
  // A number too long for its places widens the field instead of losing digits.
  EXPECT_EQ(FillPicture("#.##- x", {amount("-1234.56")}), "1234.56- x");
  EXPECT_EQ(FillPicture(R"(\           \|\          \|)", {amount("-5"), amount("12345678901")}),
            "       -5.00 |12345678901.00|");
}

}  // namespace
}  // namespace checkbook
