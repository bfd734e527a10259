#include "frame/decimal.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "frame/text.h"
#include "runtime/error.h"

namespace checkbook {
namespace {

constexpr std::int64_t ResultLimit = 10'000'000'000'000'000;  // 17 digits

// Operands may be larger than results, since a difference of large numbers can be small. Two
// values below this limit still add up within 64 bits.
constexpr std::int64_t OperandLimit = 100 * ResultLimit;

// `units` divided by 10 to the power `decimals`.
struct Decimal {
  std::int64_t units = 0;
  int decimals = 0;
};

// Nothing stands for a number too large to work with.
using Checked = std::optional<Decimal>;

Checked ParseDecimal(std::string_view text) {
  text = TrimLeft(text);
  text.remove_prefix(std::min(text.find_first_not_of("0 "), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  Decimal number;
  bool after_point = false;
  for (const char character : text) {
    if (character == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (character < '0' || character > '9') break;
    if (number.units >= OperandLimit / 10) return std::nullopt;
    number.units = number.units * 10 + (character - '0');
    if (after_point) ++number.decimals;
  }
  if (negative) number.units = -number.units;
  return number;
}

// The same value with at least that many decimals.
Checked Widened(Decimal number, int decimals) {
  for (; number.decimals < decimals; ++number.decimals) {
    if (std::abs(number.units) >= OperandLimit / 10) return std::nullopt;
    number.units *= 10;
  }
  return number;
}

// Rounded half away from zero to at most that many decimals.
Decimal Rounded(Decimal number, int decimals) {
  if (number.decimals <= decimals) return number;
  for (; number.decimals > decimals + 1; --number.decimals) number.units /= 10;
  return {(number.units + (number.units < 0 ? -5 : 5)) / 10, decimals};
}

Checked Calculate(Checked a, DecimalOperator operation, Checked b) {
  if (!a || !b) return std::nullopt;
  if (operation == DecimalMultiply) {
    if (a->units != 0 && std::abs(b->units) > OperandLimit / std::abs(a->units)) return {};
    return Decimal{a->units * b->units, a->decimals + b->decimals};
  }
  const int decimals = std::max(a->decimals, b->decimals);
  a = Widened(*a, decimals);
  b = Widened(*b, decimals);
  if (!a || !b) return std::nullopt;
  return Decimal{operation == DecimalAdd ? a->units + b->units : a->units - b->units, decimals};
}

// The magnitude of a number that has at most that many decimals.
std::string Digits(Decimal number, int decimals) {
  std::string text = PadLeft(FormatNumber(std::abs(number.units)), number.decimals + 1, '0');
  text.append(static_cast<std::size_t>(decimals - number.decimals), '0');
  if (decimals > 0) text.insert(text.end() - decimals, '.');
  return text;
}

}  // namespace

std::string CalculateDecimalStrings(std::string_view first, DecimalOperator operation,
                                    std::string_view second, int decimals) {
  const Checked result = Calculate(ParseDecimal(first), operation, ParseDecimal(second));
  if (!result || std::abs(result->units) >= ResultLimit) return std::string{OverflowText};
  return Join(result->units < 0 ? "-" : "", Digits(Rounded(*result, decimals), decimals));
}

void StoreAmount(Field field, std::string_view amount, Justify justify) {
  if (amount == OverflowText || Length(amount) > field.Width()) throw RunTimeError{ErrorOverflow};
  field = PadLeft(amount, justify == Justify::Right ? field.Width() : 0);
}

Money Money::Parse(std::string_view text) {
  Checked number = ParseDecimal(text);
  if (number) number = Widened(Rounded(*number, 2), 2);
  if (!number || std::abs(number->units) >= ResultLimit) throw RunTimeError{ErrorOverflow};
  return Money{number->units};
}

std::string Money::Text() const { return Join(cents_ < 0 ? "-" : "", Digits({cents_, 2}, 2)); }

std::string Money::RightJustified() const { return PadLeft(Text(), AmountWidth); }

}  // namespace checkbook
