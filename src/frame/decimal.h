#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/record.h"

// Exact arithmetic on amounts. Records hold them as 12 characters of decimal text. A text counts
// by the number with which it begins, so a blank one is 0.

namespace checkbook {

inline constexpr int AmountWidth = 12;
inline constexpr std::string_view OverflowText = "OVERFLOW";

enum DecimalOperator : std::uint8_t { DecimalMultiply = 1, DecimalAdd = 2, DecimalSubtract = 3 };

// The result rounded half away from zero, with exactly `decimals` decimals and no blanks. It keeps
// the sign of the unrounded value ("-0.00"), and is OverflowText when that value, scaled to the
// decimals of the operands, has 17 digits or more.
std::string CalculateDecimalStrings(std::string_view first, DecimalOperator operation,
                                    std::string_view second, int decimals = 2);

enum class Justify : std::uint8_t { Right, Left };

// Puts a computed amount into a record field. One that does not fit raises ErrorOverflow and
// leaves the field as it was.
void StoreAmount(Field field, std::string_view amount, Justify justify = Justify::Right);

// An amount in whole cents, for running totals and comparisons.
class Money {
 public:
  constexpr Money() = default;
  static constexpr Money FromCents(std::int64_t cents) { return Money{cents}; }

  // Rounded half away from zero. Raises ErrorOverflow for more than 16 digits of cents.
  static Money Parse(std::string_view text);

  constexpr std::int64_t Cents() const { return cents_; }

  // "-1234.50"; never "-0.00".
  std::string Text() const;

  // Text() in at least AmountWidth characters, for showing. StoreAmount is for storing.
  std::string RightJustified() const;

  constexpr Money operator-() const { return Money{-cents_}; }
  constexpr Money operator+(Money other) const { return Money{cents_ + other.cents_}; }
  constexpr Money operator-(Money other) const { return Money{cents_ - other.cents_}; }
  constexpr Money& operator+=(Money other) { return *this = *this + other; }
  constexpr Money& operator-=(Money other) { return *this = *this - other; }
  auto operator<=>(const Money&) const = default;  // NOLINT(modernize-use-nullptr): a false alarm

 private:
  constexpr explicit Money(std::int64_t cents) : cents_{cents} {}

  std::int64_t cents_ = 0;
};

}  // namespace checkbook
