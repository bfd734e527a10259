/*
 * Checks what is typed into the rows of the distribution window and scrolls it when the cursor
 * leaves an edge row. BeforeField prepares a field and ValidateWindowField accepts or refuses its
 * text, while PageKey moves the window with the cursor staying in its field. For a completed
 * entry, CheckBalance compares the totals and CheckLines looks at the accounts again. The exit key
 * and the current field are shared with the engine through state_, and ValidateWindowField changes
 * them to steer the cursor.
 */
#include "programs/dwentry/distribution_rules.h"

#include "programs/dwentry/misc_entry_form.h"

namespace checkbook {
namespace {

constexpr GridShape Shape = DistributionShape;
// Fields 18 to 41 form six rows of four, so this is 18 + 5 * 4 = 38.
constexpr int LastRowAccount = Shape.FieldAt(Shape.rows, ColumnAccount);
constexpr const char* NoAccountMessage = "* Entry must have an account *";

}  // namespace

bool HasAmount(const GlDistributionRecord& line) {
  return Money::Parse(line.DebitAmount()) != Money{} ||
         Money::Parse(line.CreditAmount()) != Money{};
}

void DistributionRules::SetWindowEntry(bool typed) {
  for (int field = Shape.first_field; field <= Shape.LastField(); ++field) {
    const bool is_text = Shape.ColumnOf(field) == ColumnDescription;
    const FieldKind type = is_text ? FieldTypeText : FieldTypeNumber;
    context_.form.Spec(field).FieldType = typed ? type : FieldTypeKeep;
  }
}

void DistributionRules::BeforeField(int field) {
  // The mark lasts through the fields of the last row, 38 to 41, and is dropped once the cursor
  // stands before them.
  if (field < LastRowAccount) CompletePending = false;
  if (Shape.Contains(field)) window_.BeginField(field);
}

void DistributionRules::AfterField() { window_.DropRefusedText(); }

void DistributionRules::PageKey(int field) {
  if (!Shape.Contains(field)) return;
  window_.DropRefusedText();
  PageDistributionWindow(field);
  window_.BeginField(field);
  // After paging, the same field shows another line, so the text being edited is loaded anew from
  // it.
  state_.EntryText = context_.form.FieldValue(field).Text();
}

Refusal DistributionRules::ValidateWindowField(int field) {
  const FieldExit exit = state_.FieldExitKey;
  if (Shape.ColumnOf(field) == ColumnAccount) {
    const std::string_view account = context_.form.FieldValue(field);
    if (!IsBlank(account)) {
      if (Refusal refusal = CheckDistributionAccount(account)) return refusal;
    } else if (!state_.SkipAll && (exit == ExitForward || exit == ExitSkipRow)) {
      state_.FieldExitKey = ExitBack;  // nothing is entered in a row without an account
    }
  }
  // Here exit still holds the key as it was pressed, even if FieldExitKey has just become
  // ExitBack. The mark must be set before ScrollAtEdge, which reads it.
  if (exit == ExitSkipRow && field >= LastRowAccount) CompletePending = true;
  window_.AcceptField(field);
  context_.ShowDistributionTotals();
  ScrollAtEdge(field);
  return std::nullopt;
}

// The lines of a transfer move money in other bank accounts, with or without a general ledger.
bool DistributionRules::MustBalance() const {
  return context_.run.block.GLInstalled || context_.entry.EntryType() == "T";
}

Refusal DistributionRules::CheckBalance() const {
  const DebitAndCredit totals = window_.EntryTotals();
  // A deposit of 500.00 is a debit on the bank's own line, so lines that credit 300.00 and 200.00
  // pass, while 300.00 alone is refused.
  if (!MustBalance() || totals.debit == totals.credit) return std::nullopt;
  return "* Entry balance must be 0.00 *";
}

Refusal DistributionRules::CheckLines(const EntryLines& lines) {
  const bool first_needs_account = state_.EntryMode == ModeAdd;
  if (first_needs_account && lines.size() == 1) return NoAccountMessage;
  for (std::size_t number = 1; number < lines.size(); ++number) {
    const GlDistributionRecord& line = lines[number];
    if (!HasAmount(line) && !(first_needs_account && number == 1)) continue;
    const std::string_view account = line.DistributionAccount();
    Refusal refusal = IsBlank(account) ? NoAccountMessage : CheckDistributionAccount(account);
    if (refusal) {
      window_.BringIntoView(static_cast<int>(number));
      return refusal;
    }
  }
  return std::nullopt;
}

Refusal DistributionRules::CheckDistributionAccount(std::string_view account) {
  // The ledger is asked first because this also shows the account's name, but a refusal by the
  // checks below takes precedence over its own.
  const Refusal by_ledger = CheckLedgerAccount(account);
  if (MustBalance() && account == context_.account.BankGlAccount()) {
    return WithBeep("* Cannot use the master account*");
  }
  const Refusal as_transfer = CheckOtherBankAccount(account);
  return as_transfer ? as_transfer : by_ledger;
}

Refusal DistributionRules::CheckLedgerAccount(std::string_view account) {
  if (!context_.run.block.GLInstalled) return std::nullopt;
  GlAccountRecord& record = context_.files.gl_account.Record();
  record = {};
  record.GlAccount() = account;
  const bool on_file = context_.files.CallGlAccountFile(OpGetEqual) == StatusOk;
  context_.screen.ShowAccountName(record.AccountDescription());
  // An empty text is still a refusal, unlike std::nullopt, which lets the account pass.
  if (!on_file) return "";  // its name says so
  return std::nullopt;
}

Refusal DistributionRules::CheckOtherBankAccount(std::string_view account) {
  if (context_.entry.EntryType() != "T") return std::nullopt;
  DataFiles& files = context_.files;
  // This read replaces the control buffer, which is why the selected account is taken from
  // context_.account elsewhere.
  if (files.ReadBankAccount(account) != StatusOk) return WithBeep("* Must be a bank account *");
  if (files.control.Record().InitialMode()) return WithBeep("* Bank account in initial mode *");
  return std::nullopt;
}

Refusal DistributionRules::WithBeep(const char* message) {
  context_.run.console.Beep();
  return message;
}

// The cursor stays on the edge row: the engine moves on from the field that is named here.
void DistributionRules::ScrollAtEdge(int field) {
  const FieldExit exit = state_.FieldExitKey;
  if (field == Shape.first_field && exit == ExitUp && window_.HasLinesAbove()) {
    PageDistributionWindow(field);
    state_.CurrentField = Shape.first_field + 1;
  } else if (field == Shape.LastField() && exit == ExitForward && !state_.SkipAll &&
             !CompletePending) {
    PageDistributionWindow(field);
    // One step forward from field 37 leads to 38, the account of the last row.
    state_.CurrentField = LastRowAccount - 1;
  }
}

void DistributionRules::PageDistributionWindow(int field) {
  const int lines = window_.ComputeScrollAmount(state_.FieldExitKey);
  if (lines == 0) {
    context_.run.console.Sound(NoScrollTone);
  } else if (!CompletePending) {
    context_.screen.ShowFieldMessage("Paging...");
    window_.Scroll(lines);
  }
  // The row at the cursor may now hold another line, so its account is checked again to show its
  // name. The result is a remark and refuses nothing; without one, the paging message is wiped.
  const Refusal remark = CheckDistributionAccount(window_.RowAt(Shape.RowOf(field)).Account());
  context_.screen.ShowFieldMessage(remark.value_or(""));
}

}  // namespace checkbook
