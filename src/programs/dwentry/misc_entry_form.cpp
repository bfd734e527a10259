/*
 * Describes the entry screen: its printed lines, the place and limits of the fields, and the parts
 * of the master record they stand for. A field is known by its position in the list from Fields,
 * so that list, MiscField and the array in LayFieldsOverMaster must keep the same order.
 * MiscEntryForm supplies the screen, and LayFieldsOverMaster binds the leading fields to the
 * record.
 */
#include "programs/dwentry/misc_entry_form.h"

#include <array>
#include <string>
#include <vector>

#include "engine/field_builders.h"

namespace checkbook {
namespace {

std::vector<std::string> LabelLines() {
  // The first text belongs to screen row 3 and starts at column 1, so the underscores show where
  // the fields lie: the type at row 4, column 35, and the lines of the box on rows 13 to 19. A
  // label that moves must take its field with it.
  return {
      "GL Acct #",
      "Deposit, Withdrawal or Transfer?  _                Transaction Number  _______",
      "Cleared the bank?                 _                Accounting Period   __-__",
      "Transaction Date                  __/__/__         Effective Date      __/__/__",
      "Transaction Amount                ____________",
      "Transaction Description           _________________________",
      "",
      "                 Transaction Detail & General Ledger Accounting:",
      "   ┌──────────────────────────────────────────────────────────────────────────┐",
      "   │  GL Acct         Debit         Credit     Description                    │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │  _______    ____________   ____________   _________________________      │",
      "   │              ───────────    ───────────                                  │",
      "   │  Totals             0.00           0.00                                  │",
      "   └──────────────────────────────────────────────────────────────────────────┘",
  };
}

FieldSpec Text(Position at, int length) {
  return {.FieldLength = length, .FieldRow = at.row, .FieldColumn = at.column};
}

FieldSpec Choice(Position at, const char* letters) {
  FieldSpec spec = Text(at, 1);
  // The allowed letters are capitals, so a typed d has to count as D.
  spec.FieldUpperCase = true;
  spec.FieldAllowed = letters;
  return spec;
}

FieldSpec Required(FieldSpec spec) {
  spec.FieldRequired = true;
  return spec;
}

FieldSpec Kept(const FieldSpec& spec) { return WithType(FieldTypeKeep, spec); }

FieldSpec TodayByDefault(FieldSpec spec) {
  spec.FieldDefault = "??";
  return spec;
}

// Seven places hold the highest account, 9998.99, and zero padding brings shorter ones to the same
// width, as in 0100.00.
FieldSpec Account(Position at) { return ZeroPadded(NumberField(at, 7, "0001.00", "9998.99", 2)); }
FieldSpec LineAmount(Position at) { return NumberField(at, AmountWidth, "0.01", "99999999.99", 2); }

std::vector<FieldSpec> Fields() {
  std::vector<FieldSpec> fields = {
      Required(Choice({4, 35}, "DWT")),
      ZeroPadded(NumberField({4, 72}, 7, "0000001", "9999999")),
      Required(Choice({5, 35}, "YN")),
      Required(MonthField({5, 72})),
      Required(YearField({5, 75})),
      Required(TodayByDefault(MonthField({6, 35}))),
      Required(DayField({6, 38})),
      Required(TodayByDefault(YearField({6, 41}))),
      MonthField({6, 72}),
      DayField({6, 75}),
      YearField({6, 78}),
      Required(NumberField({7, 35}, AmountWidth, "0.01", "999999999.99", 2)),
      Required(Text({8, 35}, 25)),
      Kept(Required(Account({13, 7}))),
      Kept(LineAmount({13, 18})),
      Kept(LineAmount({13, 33})),
      Required(Text({13, 48}, 25)),
  };
  // Row 13 is the bank's own line, fields 14 to 17. The window follows with fields 18 to 41.
  constexpr int FirstRow = 14;
  for (int row = FirstRow; row < FirstRow + DistributionShape.rows; ++row) {
    // The first row must name an account, while the later ones may stay empty.
    fields.push_back(row == FirstRow ? Required(Account({row, 7})) : Account({row, 7}));
    // The fields of a row are added in the order of DistributionColumn, because a field's column
    // is worked out from its number.
    fields.push_back(LineAmount({row, 18}));
    fields.push_back(LineAmount({row, 33}));
    fields.push_back(Text({row, 48}, 25));
  }
  return fields;
}

}  // namespace

ScreenForm MiscEntryForm() {
  return {"Checkbook Miscellaneous Deposits & Withdrawals", {LabelLines()}, Fields()};
}

void LayFieldsOverMaster(Form& form, CheckbookMasterRecord& entry) {
  // The record keeps dates with the year first and the screen with the month first, so the parts
  // are taken out of turn: of 250314, Part(3, 2) is month 03, Part(5, 2) is day 14 and Part(1, 2)
  // is year 25.
  const std::array record_fields = {
      entry.EntryType(),
      entry.TransactionNumber(),
      entry.ClearedFlag(),
      entry.AccountingPeriod().Part(3, 2),
      entry.AccountingPeriod().Part(1, 2),
      entry.TransactionDate().Part(3, 2),
      entry.TransactionDate().Part(5, 2),
      entry.TransactionDate().Part(1, 2),
      entry.EffectiveDate().Part(3, 2),
      entry.EffectiveDate().Part(5, 2),
      entry.EffectiveDate().Part(1, 2),
      entry.Amount(),
      entry.Description(),
      entry.BankGlAccount(),
  };
  int field = MiscType;
  // The fourteen record fields go to form fields 1 to 14. The amounts and the text of the bank's
  // own line come after them and are not bound to the master.
  for (const Field& record_field : record_fields) form.LayOver(field++, record_field);
}

}  // namespace checkbook
