/*
 * Carries out what follows when a field above the distribution window is accepted: it proposes a
 * number, fills in dates and texts, and refuses periods and dates out of range. BeginNewEntry,
 * BeginChange and BeginSearch first set which fields can be typed, and ValidateMiscField then
 * picks the rule by field number. ReadPeriodLimits must run before them, as the default period and
 * CheckAccountingPeriod use its limits.
 */
#include "programs/dwentry/header_rules.h"

#include "files/transaction_number.h"
#include "frame/dates.h"
#include "programs/dwentry/misc_entry_form.h"
#include "programs/dwentry/misc_entry_store.h"

namespace checkbook {

void MiscHeaderRules::ReadPeriodLimits() {
  if (!context_.run.block.GLInstalled) return;
  context_.files.CallGlControlFile(OpGetFirst);
  const GlControlRecord& ledger = context_.files.gl_control.Record();
  constexpr int OneYear = 100;  // in YYMM
  FirstOpenPeriod = ledger.GlFirstOpenPeriod();
  // A base of 2512 gives 2612, the same month a year later. Zero filling keeps the four digits:
  // 0512 would otherwise become 612.
  LastAllowedPeriod = ZeroFilled(WholeNumber(ledger.GlFuturePeriodBase()) + OneYear, 4);
}

void MiscHeaderRules::BeginNewEntry() {
  SetKeyEntry(true);
  form_.Spec(LineOneDescription).FieldType = FieldTypeText;
  // A first open period of 2503 gives year 25 and month 03. Without a ledger the period is still
  // four blanks, and so are both defaults.
  form_.Spec(MiscPeriodYear).FieldDefault = Slice(FirstOpenPeriod, 1, 2);
  form_.Spec(MiscPeriodMonth).FieldDefault = Slice(FirstOpenPeriod, 3, 2);
  new_transaction_number_.clear();
}

void MiscHeaderRules::BeginChange() {
  SetKeyEntry(false);
  form_.Spec(LineOneDescription).FieldType = FieldTypeText;
}

void MiscHeaderRules::BeginSearch() {
  SetKeyEntry(true);
  SetEffectiveDateEntry(true);

  // The search compares master records, and this text is in none.
  form_.Spec(LineOneDescription).FieldType = FieldTypeKeep;
}

Refusal MiscHeaderRules::ValidateMiscField(int field) {
  switch (field) {
    case MiscType: context_.screen.ShowTypeWord(entry_.EntryType()); break;
    case MiscNumber: return FillTransactionNumber();
    // A cleared item takes its transaction date as the effective date, so those fields are not
    // typed for it.
    case MiscCleared: SetEffectiveDateEntry(!entry_.IsCleared()); break;
    // Periods and dates are dealt with at the year, the last of their parts on the form, when the
    // whole value is there.
    case MiscPeriodYear: return CheckAccountingPeriod();
    case MiscDateYear: DefaultEffectiveDate(); break;
    case MiscEffectiveYear: return CheckEffectiveDate();
    case MiscAmount: ShowLineOneAmount(); break;
    case MiscDescription: DefaultLineOneDescription(); break;
    case LineOneDescription:
      form_.DuplicateValue(DistributionShape.FieldAt(1, ColumnDescription)) =
          form_.FieldValue(field);
      break;
    default: break;
  }
  return std::nullopt;
}

void MiscHeaderRules::SetKeyEntry(bool typed) {
  form_.Spec(MiscType).FieldType = typed ? FieldTypeText : FieldTypeKeep;
  form_.Spec(MiscNumber).FieldType = typed ? FieldTypeNumber : FieldTypeKeep;
}

void MiscHeaderRules::SetEffectiveDateEntry(bool typed) {
  form_.Spec(MiscEffectiveMonth).FieldType = typed ? FieldTypeMonth : FieldTypeKeep;
  form_.Spec(MiscEffectiveDay).FieldType = typed ? FieldTypeDay : FieldTypeKeep;
  form_.Spec(MiscEffectiveYear).FieldType = typed ? FieldTypeYear : FieldTypeKeep;
}

void MiscHeaderRules::ShowFields(int first, int last) const {
  for (int field = first; field <= last; ++field) form_.ShowFieldValue(field);
}

// The number is only proposed: it is taken when the entry is stored. Payables and receivables
// deliver items under numbers of their own without moving the account's last, so any number that
// an item of the account already holds, in either class, is passed over.
Refusal MiscHeaderRules::FillTransactionNumber() {
  if (!IsBlank(entry_.TransactionNumber())) return std::nullopt;
  DataFiles& files = context_.files;
  // The account is read afresh, as its last number may have moved since the program started.
  const bool on_file = files.ReadBankAccount(context_.account.BankGlAccount()) == StatusOk;
  std::int64_t number = WholeNumber(files.control.Record().NextTransactionNumber());
  MiscEntryStore store{files};
  while (on_file && number < LastTransactionNumber) {
    // The counter is raised before use: with 41 on file the first try is 42, and if that is held,
    // 43.
    entry_.TransactionNumber() = ZeroFilled(++number, TransactionNumberWidth);
    if (!store.NumberIsHeld()) {
      new_transaction_number_ = entry_.TransactionNumber().Text();
      return std::nullopt;
    }
  }
  // The last number tried is held by another item, so it must not stay in the record.
  entry_.TransactionNumber() = "";
  return "* Type a transaction number *";
}

Refusal MiscHeaderRules::CheckAccountingPeriod() const {
  if (!context_.run.block.GLInstalled) return std::nullopt;
  const std::string_view period = entry_.AccountingPeriod();
  // Periods have four digits with the year first, so comparing them as text orders them by time:
  // 2412 comes before 2501.
  if (period < FirstOpenPeriod) return "* Accounting period is closed *";
  if (period > LastAllowedPeriod) return "* Too far in the future *";
  return std::nullopt;
}

void MiscHeaderRules::DefaultEffectiveDate() {
  // For an item not yet cleared, an effective date that is already there is kept. For a cleared
  // one it is set again from the transaction date.
  if (!entry_.IsCleared() && !IsBlank(form_.FieldValue(MiscEffectiveMonth))) return;
  if (entry_.IsCleared() || entry_.EntryType() == "W") {
    entry_.EffectiveDate() = entry_.TransactionDate();
  } else {
    // With two clearing days, a deposit dated 250130 becomes effective on 250201. A transfer is
    // treated in the same way.
    const auto days = static_cast<int>(WholeNumber(context_.account.DepositClearDays()));
    entry_.EffectiveDate() = AddDays(entry_.TransactionDate(), days);
  }
  ShowFields(MiscEffectiveMonth, MiscEffectiveYear);
}

Refusal MiscHeaderRules::CheckEffectiveDate() const {
  // Both dates run year, month, day, so text order is date order, and the same day is allowed. A
  // date with a blank part fails the digit test.
  if (IsDigits(entry_.EffectiveDate()) && entry_.EffectiveDate() >= entry_.TransactionDate()) {
    return std::nullopt;
  }
  return "* Effective date before trans.*";
}

void MiscHeaderRules::ShowLineOneAmount() {
  // The amount must be on the bank's own line before the fields and the totals are shown, since
  // both are read from there.
  context_.window.SetLineOneAmount();
  ShowFields(LineOneDebit, LineOneCredit);
  context_.ShowDistributionTotals();
}

void MiscHeaderRules::DefaultLineOneDescription() {
  if (!IsBlank(form_.FieldValue(LineOneDescription))) return;
  form_.FieldValue(LineOneDescription) = entry_.Description();
  form_.ShowFieldValue(LineOneDescription);
}

}  // namespace checkbook
