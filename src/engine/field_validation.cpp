/*
 * Decides whether EntryText may go into the current field, and in what form. ValidateField settles
 * untyped, required, date and blank entries first, then lets the editor convert the text; the
 * allowed values and the range are tested on that converted form. A result of nothing is a
 * refusal.
 */
#include "engine/field_validation.h"

#include <cstdlib>

#include "frame/decimal.h"
#include "frame/text.h"

namespace checkbook {
namespace {

// The decimals that were typed, unless they would leave no room for a digit and the point.
int DecimalsFromEntry(const FieldSpec& spec, std::string entry) {
  std::erase(entry, ' ');
  const std::size_t point = entry.find('.');
  if (point == std::string::npos) return std::abs(spec.FieldDecimals);
  const int typed = Length(entry.substr(point + 1));
  // With FieldLength 8, "12.345" gives 3 decimals; with FieldLength 4, "1.234" has 3 typed, which
  // is not below 3, and falls back to the size of FieldDecimals.
  return typed < spec.FieldLength - 1 ? typed : std::abs(spec.FieldDecimals);
}

int EntryDecimals(const FieldSpec& spec, const std::string& entry) {
  if (spec.FieldType == FieldTypeText) return 0;  // there they only conceal
  return spec.FieldDecimals < 0 ? DecimalsFromEntry(spec, entry) : spec.FieldDecimals;
}

bool IsAllowed(const FieldSpec& spec, std::string_view entry) {
  return spec.FieldAllowed.empty() ||
         spec.FieldAllowed.find(Join(Fit(entry, spec.FieldLength), '\0')) != std::string::npos;
}

bool IsAtLeast(std::string_view number, std::string_view limit) {
  const std::string difference = CalculateDecimalStrings(number, DecimalSubtract, limit);
  // An overflowing difference gives no usable sign, so it counts as out of range.
  return difference != OverflowText && !difference.starts_with('-');
}

bool IsInRange(const FieldSpec& spec, std::string_view entry) {
  // An empty FieldMax lifts both limits of a number, but just the upper one of a text.
  const bool unlimited = spec.FieldMax.empty();
  if (spec.FieldType != FieldTypeText) {
    return unlimited || (IsAtLeast(entry, spec.FieldMin) && IsAtLeast(spec.FieldMax, entry));
  }
  entry = TrimRight(entry);
  return entry >= TrimRight(spec.FieldMin) && (unlimited || entry <= spec.FieldMax);
}

}  // namespace

bool IsBlankRequired(const MaintenanceState& state, const FieldSpec& spec) {
  return spec.FieldRequired && !state.SearchEntryMode && IsBlank(state.EntryText);
}

std::optional<std::string> ValidateField(const Workbench& bench, const FieldSpec& spec) {
  const MaintenanceState& state = bench.state;
  const Editor& editor = bench.run.runtime.editor;
  const std::string& entry = state.EntryText;
  if (!IsTyped(spec.FieldType)) return entry;
  if (IsBlankRequired(state, spec)) return std::nullopt;

  // In a search each part of a date is a criterion of its own, and so a plain number.
  if (IsDatePart(spec.FieldType) && !state.SearchEntryMode) {
    // An optional date part goes to the editor even when blank.
    return editor.CheckDatePart(bench.form.Table(), state.CurrentField, entry);
  }
  if (IsBlank(entry)) return entry;

  // Anything but text is checked as a number, including date parts in a search. The length is
  // CurrentFieldLength, which a hook may have changed from FieldLength.
  std::optional<std::string> stored =
      editor.CheckEntry({.type = spec.FieldType == FieldTypeText ? FieldTypeText : FieldTypeNumber,
                         .length = state.CurrentFieldLength,
                         .decimals = EntryDecimals(spec, entry),
                         .numeric = spec.FieldNumeric,
                         .zero_pad = spec.FieldZeroPad},
                        entry);
  if (!stored || !IsAllowed(spec, *stored) || !IsInRange(spec, *stored)) return std::nullopt;
  return stored;
}

}  // namespace checkbook
