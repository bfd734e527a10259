#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The fields of the layouts whose text has a form: accounts, amounts, dates, periods, counts and
// one-letter codes, with what each file may hold in them. Positions come from the layouts
// themselves. A record that comes from outside is checked against these, since the programs read
// "6x.00" as 6.00.

namespace checkbook {

enum class ValueKind : std::uint8_t {
  Account,  // a general-ledger account "####.##", from 0001.00 to 9998.99
  Amount,   // decimal text with at most two decimals
  Date,     // YYMMDD, a day of the calendar
  Cutoff,   // YYMMDD of a month of the calendar, with a day from 01 to 31
  Period,   // YYMM, months 01 to 12
  Code,     // one of `codes`
  Count,    // digits, such as a number of months
  Digits,   // digits that fill the field, such as a line number
};

struct ValueField {
  std::string_view name;  // as a message names it
  ValueKind kind;
  std::size_t position;  // from 1
  std::size_t width;
  std::string_view codes;
  bool may_be_blank;
  bool may_be_negative;  // an amount with a leading "-"
  bool may_stand_left;   // an amount that is not right-justified
};

// In the order of the layout; none for a file whose fields are free text to the checkbook.
std::span<const ValueField> ValueFieldsOf(std::string_view file_name);

}  // namespace checkbook
