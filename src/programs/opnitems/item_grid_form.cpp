/*
 * Builds the screen on which the items are typed: frame and captions as text, with the input
 * fields laid over them. The fields follow the grid's shape and top row, while the proof writes
 * its figures over the dotted places at positions of its own. A change of layout therefore has to
 * be made in all of these together.
 */
#include "programs/opnitems/item_grid_form.h"

#include <string>
#include <vector>

#include "engine/field_builders.h"
#include "frame/decimal.h"

namespace checkbook {
namespace {

// The eleven underscored lines stand for the grid's rows. Their slashes are at columns 11 and 14,
// where ShowDateSeparators repaints them.
std::vector<std::string> LabelLines() {
  return {
      "GL Acct #",
      "     ┌────────────────────────────────────────────────────────────────┐",
      "     │ Transaction    Outstanding Checks      Deposits in Transit     │",
      "     │    Date       Number        Amount    Trans #        Amount    │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     │  __/__/__     _______  ____________   _______   ____________   │",
      "     └────────────────────────────────────────────────────────────────┘",
      "     Checkbook balance as of ../../..   ............",
      "   + Unreconciled Items                 ............    ............",
      "                                        ────────────",
      "     Balance per bank statement         ............    ............",
  };
}

FieldSpec ItemNumber(Position at) { return NumberField(at, 7, "1", "999999"); }
// The lower bound of 0.01 rules out zero and negative amounts; the column alone tells a check from
// a deposit.
FieldSpec ItemAmount(Position at) { return NumberField(at, AmountWidth, "0.01", "99999999.99", 2); }

// The order makes the field numbering: row by row, seven to a row, 77 in all. ItemEntry finds the
// row and column of a field from that order.
std::vector<FieldSpec> Fields() {
  std::vector<FieldSpec> fields;
  for (int row = ItemGridTopRow; row < ItemGridTopRow + ItemGridShape.rows; ++row) {
    fields.push_back(MonthField({row, 9}));
    fields.push_back(DayField({row, 12}));
    fields.push_back(YearField({row, 15}));
    fields.push_back(ItemNumber({row, 22}));
    fields.push_back(ItemAmount({row, 31}));
    // Closed at first, since deposits are numbered by the program; SetFieldTypes opens it once the
    // numbers have run out.
    fields.push_back(WithType(FieldTypeKeep, ItemNumber({row, 46})));
    fields.push_back(ItemAmount({row, 56}));
  }
  return fields;
}

}  // namespace

ScreenForm ItemGridForm() {
  return {"Checkbook Beginning Unreconciled Items", {LabelLines()}, Fields()};
}

}  // namespace checkbook
