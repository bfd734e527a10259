#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts of fixed width, as records, forms and reports use them. Positions count from 1.

namespace checkbook {

// True for an empty text too.
bool IsBlank(std::string_view text);

// No blanks at all for a count below 1.
std::string Blanks(int count);

inline int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Up to `width` characters from `position`; empty beyond the end of the text.
std::string_view Slice(std::string_view text, int position, int width);

std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// Exactly `width` characters: filled with blanks on the right, or cut.
std::string Fit(std::string_view text, int width);

// At least `width` characters: filled on the left, and never cut.
std::string PadLeft(std::string_view text, int width, char fill = ' ');

// The text without the blanks around it, filled on the left to `width` characters. Screens and
// reports show a stored number so, since some records hold theirs left-justified.
std::string RightAligned(std::string_view text, int width);

// The text behind as many blanks as centre it in `width` columns.
std::string Centred(std::string_view text, int width);

// Writes `text` over `target` from `position` on, as far as the target reaches.
void Overwrite(std::string& target, int position, std::string_view text);

std::string UpperCase(std::string_view text);

bool IsDigits(std::string_view text);

bool HasCodeBelowBlank(std::string_view text);

// A code below the blank, or 127.
bool HasControlCharacter(std::string_view text);

std::string FormatNumber(std::int64_t number);

// The last `width` digits of a number that is not negative, with leading zeros.
std::string ZeroFilled(std::int64_t number, int width);

// The whole number with which the text begins, after any blanks; 0 when there is none.
std::int64_t WholeNumber(std::string_view text);

// Joins texts, views and record fields.
template <typename... Pieces>
std::string Join(const Pieces&... pieces) {
  std::string text;
  ((text += pieces), ...);
  return text;
}

}  // namespace checkbook
