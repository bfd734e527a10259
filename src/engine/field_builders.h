/*
 * Builds field specifications in layers: NumberField makes the base, and the wrappers change one
 * member of their own copy and return it. Nothing is shared, so the calls can be nested freely.
 */
#pragma once

#include "runtime/field_spec.h"
#include "runtime/screen.h"

// The kinds of field that recur in screen definitions.

namespace checkbook {

inline FieldSpec NumberField(Position at, int length, const char* min, const char* max,
                             int decimals = 0) {
  return {.FieldType = FieldTypeNumber,
          .FieldLength = length,
          .FieldRow = at.row,
          .FieldColumn = at.column,
          .FieldDecimals = decimals,
          .FieldNumeric = true,
          .FieldMin = min,
          .FieldMax = max};
}

inline FieldSpec ZeroPadded(FieldSpec spec) {
  spec.FieldZeroPad = true;
  return spec;
}

inline FieldSpec WithType(FieldKind type, FieldSpec spec) {
  spec.FieldType = type;
  return spec;
}

inline FieldSpec MonthField(Position at) {
  // WithType replaces the number type that NumberField set, while the numeric flag and the limits
  // stay.
  return WithType(FieldTypeMonth, ZeroPadded(NumberField(at, 2, "01", "12")));
}

inline FieldSpec DayField(Position at) {
  // The limit is 31 whatever the month; this specification knows nothing of the other fields.
  return WithType(FieldTypeDay, ZeroPadded(NumberField(at, 2, "01", "31")));
}

inline FieldSpec YearField(Position at) {
  return WithType(FieldTypeYear, ZeroPadded(NumberField(at, 2, "00", "99")));
}

}  // namespace checkbook
