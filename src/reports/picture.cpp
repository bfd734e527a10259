/*
 * Formats a line by walking its picture from the left: FieldLength tells whether a field begins at
 * the current place, FillField formats the next value for it, and anything else is copied. The
 * character that opens the field decides between text and number, and the value must be of a type
 * that suits it.
 */
#include "reports/picture.h"

#include <algorithm>

#include "frame/text.h"

namespace checkbook {
namespace {

// The length of the field with which the picture begins; 0 when it begins with none.
std::size_t FieldLength(std::string_view picture) {
  if (picture.front() == '\\') {
    const std::size_t end = picture.find_first_not_of(' ', 1);
    // Only blanks may stand between the two backslashes; otherwise the first is copied like any
    // other character.
    return end != std::string_view::npos && picture[end] == '\\' ? end + 1 : 0;
  }
  if (picture.front() != '#') return 0;
  // The field ends at its last "#", so punctuation after it is copied: "###." is a field of three
  // and a full stop.
  const std::size_t digits = picture.find_last_of('#', picture.find_first_not_of("#,.")) + 1;
  return picture.substr(digits).starts_with('-') ? digits + 1 : digits;
}

std::string FillNumber(std::string_view field, std::string_view number) {
  const bool sign_behind = field.ends_with('-');
  if (sign_behind) field.remove_suffix(1);
  const std::size_t point = field.find('.');
  const int decimals = point == std::string_view::npos ? 0 : Length(field.substr(point + 1));

  std::string digits = CalculateDecimalStrings(number, DecimalAdd, "", decimals);
  if (digits.starts_with('-')) digits.erase(0, 1);
  // The sign is judged after the decimals are cut to the field, so -0.004 in "###.##" prints as
  // 0.00 without a minus.
  const bool negative =
      number.starts_with('-') && digits.find_first_not_of("0.") != std::string::npos;
  if (field.find(',') != std::string_view::npos) {
    // Goes from right to left, so that an insertion does not move the places still to come:
    // 1234567.89 becomes 1234,567.89 and then 1,234,567.89. Three digits or fewer get no comma.
    for (std::size_t end = std::min(digits.find('.'), digits.size()); end > 3; end -= 3) {
      digits.insert(end - 3, 1, ',');
    }
  }
  if (sign_behind) return PadLeft(digits, Length(field)) + (negative ? '-' : ' ');
  return PadLeft(Join(negative ? "-" : "", digits), Length(field));
}

std::string FillText(std::string_view field, const PictureValue& value) {
  const Money* amount = std::get_if<Money>(&value);
  if (amount == nullptr) return Fit(std::get<std::string_view>(value), Length(field));
  const std::string column = amount->RightJustified();
  return column + Blanks(Length(field) - Length(column));
}

std::string FillField(std::string_view field, const PictureValue& value) {
  if (field.front() == '\\') return FillText(field, value);
  if (const Money* amount = std::get_if<Money>(&value)) return FillNumber(field, amount->Text());
  // A text given to a number field ends here in std::bad_variant_access.
  return FillNumber(field, FormatNumber(std::get<int>(value)));
}

}  // namespace

std::string FillPicture(std::string_view picture, std::initializer_list<PictureValue> values) {
  std::string line;
  line.reserve(picture.size());
  const PictureValue* value = values.begin();
  while (!picture.empty()) {
    const std::string_view field = picture.substr(0, FieldLength(picture));
    if (field.empty()) {
      line += picture.front();
    } else {
      line += value != values.end() ? FillField(field, *value++) : Blanks(Length(field));
    }
    // A copied character has an empty field, so at least one character is removed, or the loop
    // would not end.
    picture.remove_prefix(std::max<std::size_t>(field.size(), 1));
  }
  return line;
}

}  // namespace checkbook
