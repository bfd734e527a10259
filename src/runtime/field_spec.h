#pragma once

#include <cstdint>
#include <string>

namespace checkbook {

enum FieldKind : std::uint8_t {
  FieldTypeText = 1,
  FieldTypeNumber = 2,

  // The parts of a date are neighbouring fields, in this order.
  FieldTypeMonth = 3,
  FieldTypeDay = 4,
  FieldTypeYear = 5,

  // Nothing is typed into the rest, and the checks never refuse them.
  FieldTypeKeep = 6,
  FieldTypeTodayMonth = 7,  // reads the date, for the next two as well
  FieldTypeTodayDay = 8,
  FieldTypeTodayYear = 9,
  FieldTypeHour = 10,  // reads the time, for the next one as well
  FieldTypeMinute = 11,
};

constexpr bool IsTyped(FieldKind type) { return type < FieldTypeKeep; }
constexpr bool IsDatePart(FieldKind type) { return type >= FieldTypeMonth && IsTyped(type); }

// One field of a screen form. Fields are numbered from 1, in the order of entry.
struct FieldSpec {
  int FieldPage = 0;
  FieldKind FieldType = FieldTypeText;
  int FieldLength = 0;
  int FieldRow = 0;  // 0: never shown
  int FieldColumn = 0;
  bool FieldRequired = false;

  // Negative: as many as were typed, else the absolute value. In a text field, any but 0 conceals.
  int FieldDecimals = 0;

  bool FieldUpperCase = false;
  bool FieldZeroPad = false;
  bool FieldNumeric = false;  // stored as a right-justified number
  std::string FieldDefault;   // "??" in a date part stands for today's
  std::string FieldMin;
  std::string FieldMax;      // empty: no limit, and for a number no minimum either
  std::string FieldAllowed;  // values of FieldLength characters, one after another; empty: any

  bool IsConcealed() const { return FieldType == FieldTypeText && FieldDecimals != 0; }
};

}  // namespace checkbook
