/*
 * Lays out the heading lines of a report and the texts for its date, time and bank account. The
 * first line is built as a picture, with the title already in place, and is filled anew for each
 * page by FillPicture. The second holds plain text and is printed as it stands.
 */
#include "reports/page_heading.h"

#include <algorithm>

#include "frame/text.h"

namespace checkbook {
namespace {

constexpr std::string_view DateAndTime = R"(\     \  \   \)";
constexpr std::string_view PageCounter = "Page ####";
constexpr std::string_view ModulePrefix = "CB";

// Centres the text in the line, provided that it leaves the margins free.
void PlaceBetween(std::string& line, std::string_view text, int left_margin, int right_margin) {
  // Positions count from 1: in a line of 80, a title of 20 runs from 31 to 50. With the margins of
  // the first line, 16 and 11, it must start after 16 and end by 69.
  const int start = (Length(line) - Length(text)) / 2 + 1;
  const int end = start + Length(text) - 1;
  if (start > left_margin && end <= Length(line) - right_margin) Overwrite(line, start, text);
}

}  // namespace

PageHeading BuildReportHeading(std::string_view title, std::string_view heading_text, int width) {
  PageHeading heading{Join(Fit(DateAndTime, width - Length(PageCounter)), PageCounter),
                      Fit(ModulePrefix, width)};
  // The title becomes part of the picture, so a "#" or a pair of backslashes in it would be filled
  // as a field.
  PlaceBetween(heading.HeadingLine1, title, Length(DateAndTime) + 2, Length(PageCounter) + 2);

  std::string text{heading_text};
  // Zero bytes become blanks before Trim, which could otherwise count them as text and push the
  // heading off centre.
  std::replace(text.begin(), text.end(), '\0', ' ');
  PlaceBetween(heading.HeadingLine2, Trim(text), Length(ModulePrefix) + 2, 2);
  return heading;
}

std::string RunDate(const LocalTime& time) {
  // The two leading blanks let 3 * month serve as a position counted from 1: January is at 3,
  // December at 36.
  constexpr std::string_view Months = "  JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  return Join(ZeroFilled(time.day, 2), Slice(Months, 3 * time.month, 3), ZeroFilled(time.year, 2));
}

std::string RunTime(const LocalTime& time) {
  return Join(ZeroFilled(time.hour, 2), ':', ZeroFilled(time.minute, 2));
}

std::string CashAccountText(const BankControlRecord& account) {
  return Join("Cash Account ", account.BankGlAccount(), ' ', TrimRight(account.BankAccountName()));
}

std::string AccountLine(const BankControlRecord& account, int width) {
  return Centred(Join(CashAccountText(account), ' ', TrimRight(account.BankAccountNumber())),
                 width);
}

}  // namespace checkbook
