/*
 * Checks what is typed into fields, gives it the form in which it is stored, and finds the field
 * to visit next. CheckEntry returns a value fitted to the field, or nothing if the entry is
 * refused; CheckDatePart builds on it and compares a part of a date with the parts visited before.
 * The table of fields keeps the month ahead of the day even when the day is typed first:
 * SetDateOrder swaps only their columns, and Visited the order of the visits.
 */
#include "suite/editor/standard_editor.h"

#include <algorithm>
#include <utility>

#include "frame/dates.h"
#include "frame/text.h"
#include "suite/editor/line_editor.h"

namespace checkbook {
namespace {

// Takes a sign, digits and a point, and gives exactly the format's decimals.
std::optional<std::string> StoredNumber(const EntryFormat& format, std::string_view entry) {
  // With two decimals "-007.5" parts into a minus, "007" and "5"; the zeros in front go, one is
  // added behind, and "-7.50" comes out.
  const bool minus = entry.starts_with('-');
  if (minus || entry.starts_with('+')) entry.remove_prefix(1);
  const std::size_t point = std::min(entry.find('.'), entry.size());
  std::string_view whole = entry.substr(0, point);
  // Empty if there is no point or nothing follows it. A second point falls into the fraction,
  // where the test for digits refuses it.
  const std::string_view fraction = entry.substr(std::min(point + 1, entry.size()));
  if (!IsDigits(Join(whole, fraction)) || Length(fraction) > format.decimals) return std::nullopt;

  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  // Leaves one zero if the whole part is empty or all zeros, so ".5" with one decimal is stored as
  // "0.5".
  std::string digits = PadLeft(whole, 1, '0');
  if (format.decimals > 0) {
    digits += Join('.', fraction, PadLeft("", format.decimals - Length(fraction), '0'));
  }
  // Zero carries no sign: "-0.00" is stored as "0.00".
  const bool negative = minus && digits.find_first_not_of("0.") != std::string::npos;
  const std::string_view sign = negative ? "-" : "";
  // The sign takes one of the places, and the zeros go between it and the digits: "-7.50" in a
  // length of six becomes "-07.50".
  if (format.zero_pad) digits = PadLeft(digits, format.length - Length(sign), '0');
  return PadLeft(Join(sign, digits), format.numeric ? format.length : 0);
}

// Fields are counted from 1, and the number must be one of the table's.
const FieldSpec& SpecOf(const FieldTable& fields, int field) {
  return fields.specs[static_cast<std::size_t>(field - 1)];
}

// False for a number outside the table, so callers may ask about the neighbours of the first and
// last fields.
bool HasType(const FieldTable& fields, int field, FieldKind type) {
  return field >= 1 && field <= std::ssize(fields.specs) && SpecOf(fields, field).FieldType == type;
}

// A month, day or year; 0 when that field is no such part or holds no number.
int PartValue(const FieldTable& fields, int field, FieldKind type) {
  if (!HasType(fields, field, type)) return 0;
  return static_cast<int>(WholeNumber(fields.values[static_cast<std::size_t>(field - 1)]));
}

// A month that is not known has 31 days.
bool DayFits(int day, int month, int year) {
  // A day of 0, which stands for one not known, fits every month.
  return day <= (month >= 1 && month <= 12 ? GetDaysInMonth({year, month}) : 31);
}

// Compares a part only with those visited earlier. Month first, a day of 31 is refused after month
// 4; day first, month 4 is refused after a day of 31. Until the year is known a leap year is
// assumed, so 29 February passes, and it is the year that fails if it has no such day.
bool PartExists(const FieldTable& fields, int field, int value) {
  constexpr int SomeLeapYear = 4;
  switch (SpecOf(fields, field).FieldType) {
    case FieldTypeMonth: {
      const int day = fields.day_first ? PartValue(fields, field + 1, FieldTypeDay) : 0;
      return value >= 1 && value <= 12 && DayFits(day, value, SomeLeapYear);
    }
    case FieldTypeDay: {
      const int month = fields.day_first ? 0 : PartValue(fields, field - 1, FieldTypeMonth);
      return value >= 1 && DayFits(value, month, SomeLeapYear);
    }
    default:
      return value >= 0 && DayFits(PartValue(fields, field - 1, FieldTypeDay),
                                   PartValue(fields, field - 2, FieldTypeMonth), value);
  }
}

// The field that is visited in that place and, since only pairs are swapped, the other way round.
int Visited(const FieldTable& fields, int place) {
  const auto starts_date = [&fields](int field) {
    return HasType(fields, field, FieldTypeMonth) && HasType(fields, field + 1, FieldTypeDay);
  };
  // With a month in field 4 and its day in field 5, place 4 gives 5 and place 5 gives 4.
  if (fields.day_first && starts_date(place)) return place + 1;
  if (fields.day_first && starts_date(place - 1)) return place - 1;
  return place;
}

}  // namespace

EditResult StandardEditor::LineEditor(const EditRequest& request) {
  return EditLine(screen_, keyboard_, highlight_, request);
}

std::optional<std::string> StandardEditor::CheckEntry(const EntryFormat& format,
                                                      std::string_view entry) const {
  // A blank entry is accepted for every type, numbers included.
  if (IsBlank(entry)) return Blanks(format.length);
  if (HasControlCharacter(entry)) return std::nullopt;

  std::optional<std::string> stored{TrimRight(entry)};
  if (format.type != FieldTypeText || format.numeric) {
    stored = StoredNumber(format, Trim(entry));
  } else if (format.zero_pad) {
    stored = PadLeft(Trim(entry), format.length, '0');
  }
  // A value that is too long is refused here, before Fit brings it to the field's length.
  if (!stored || Length(*stored) > format.length) return std::nullopt;
  return Fit(*stored, format.length);
}

std::optional<std::string> StandardEditor::CheckDatePart(const FieldTable& fields, int field,
                                                         std::string_view entry) const {
  const FieldSpec& spec = SpecOf(fields, field);
  std::optional<std::string> stored = CheckEntry({.type = spec.FieldType,
                                                  .length = spec.FieldLength,
                                                  .numeric = spec.FieldNumeric,
                                                  .zero_pad = spec.FieldZeroPad},
                                                 entry);
  // A blank part is accepted without a look at the rest of the date.
  if (!stored || IsBlank(*stored)) return stored;
  if (!PartExists(fields, field, static_cast<int>(WholeNumber(*stored)))) return std::nullopt;
  return stored;
}

// Works on places in the order of visits and turns the result back into a field. Day first, with
// month and day in fields 4 and 5, the way forward is 5, 4, 6. Forward the result may lie past the
// last field; backward, fields that are not typed are skipped, and `field` itself is returned if
// none is left.
int StandardEditor::NextFieldIndex(const FieldTable& fields, int field, FieldExit exit) const {
  const int here = Visited(fields, field);
  if (!IsBackward(exit)) return Visited(fields, here + 1);
  for (int place = here - 1; place >= 1; --place) {
    const int earlier = Visited(fields, place);
    if (IsTyped(SpecOf(fields, earlier).FieldType)) return earlier;
  }
  return field;
}

// A second call on the same specs would swap the columns back.
void StandardEditor::SetDateOrder(std::span<FieldSpec> specs) const {
  for (std::size_t day = 1; day < specs.size(); ++day) {
    if (specs[day - 1].FieldType == FieldTypeMonth && specs[day].FieldType == FieldTypeDay) {
      std::swap(specs[day - 1].FieldColumn, specs[day].FieldColumn);
    }
  }
}

// Each value is filled with blanks to `length` and ended by a zero byte: "YN" with length 1 gives
// Y, zero, N, zero. The length is the step of the loop, so it must be at least 1.
std::string StandardEditor::PrepareAllowedValues(std::string_view allowed, int length) const {
  std::string list;
  for (int position = 1; position <= Length(allowed); position += length) {
    list += Join(Fit(Slice(allowed, position, length), length), '\0');
  }
  return list;
}

}  // namespace checkbook
