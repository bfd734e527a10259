/*
 * Cuts, pads, tests and converts texts of fixed width, counting bytes. Size raises negative counts
 * to 0, so that a width or position below its range cannot turn into a huge unsigned number. Slice
 * and the trims return views into the caller's text, which must outlive them.
 */
#include "frame/text.h"

#include <algorithm>
#include <charconv>

namespace checkbook {
namespace {

std::size_t Size(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

}  // namespace

bool IsBlank(std::string_view text) { return TrimLeft(text).empty(); }

std::string Blanks(int count) { return std::string(Size(count), ' '); }

std::string_view Slice(std::string_view text, int position, int width) {
  // Limiting the start to the text's size keeps substr from throwing when the position lies beyond
  // the end.
  return text.substr(std::min(Size(position - 1), text.size()), Size(width));
}

std::string_view TrimLeft(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view TrimRight(std::string_view text) {
  // In a blank text nothing is found, and npos + 1 wraps to 0, which gives an empty view.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string Fit(std::string_view text, int width) {
  std::string fitted{text};
  fitted.resize(Size(width), ' ');
  return fitted;
}

std::string PadLeft(std::string_view text, int width, char fill) {
  return std::string(Size(width - Length(text)), fill).append(text);
}

std::string RightAligned(std::string_view text, int width) { return PadLeft(Trim(text), width); }

std::string Centred(std::string_view text, int width) {
  // An odd blank is left over on the right: "ABC" in 8 columns gets 2 in front.
  return Blanks((width - Length(text)) / 2).append(text);
}

void Overwrite(std::string& target, int position, std::string_view text) {
  const std::size_t start = std::min(Size(position - 1), target.size());
  text.copy(target.data() + start, target.size() - start);
}

std::string UpperCase(std::string_view text) {
  std::string upper{text};
  for (char& character : upper) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
  return upper;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HasCodeBelowBlank(std::string_view text) {
  // Where char is signed, codes from 128 up would count as negative, and so as below the blank,
  // without the cast.
  return std::ranges::any_of(text,
                             [](char each) { return static_cast<unsigned char>(each) < ' '; });
}

bool HasControlCharacter(std::string_view text) {
  return HasCodeBelowBlank(text) || text.find('\x7F') != std::string_view::npos;
}

std::string FormatNumber(std::int64_t number) { return std::to_string(number); }

std::string ZeroFilled(std::int64_t number, int width) {
  const std::string digits = PadLeft(FormatNumber(number), width, '0');
  // Cuts from the left, as PadLeft does not: for width 2, 7 gives "07" and 123 gives "23".
  return digits.substr(digits.size() - Size(width));
}

std::int64_t WholeNumber(std::string_view text) {
  text = TrimLeft(text);
  std::int64_t number = 0;
  // Reading stops at the first character that does not fit, so "12AB" gives 12. A leading minus is
  // accepted but a plus is not, and a number beyond 64 bits leaves the 0.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace checkbook
