/*
 * Builds the form that goes with a report: its heading, the layout of its parameter string and the
 * fields to fill in. Small helpers make the fields, taking their positions from the layout, so one
 * kind of field can serve reports whose strings differ. The order of the fields is that of their
 * rows on the screen and of the questions.
 */
#include "suite/kvoropts/option_forms.h"

namespace checkbook {
namespace {

OptionField LimitDate(const ParameterLayout& layout, std::string_view label) {
  return {OptionKind::LimitDate, label, "MMDDYY; blank for no limit", 6, layout.date};
}

OptionField StatementDate() {
  return {OptionKind::StatementDate, "Statement date", "MMDDYY", 6, ReconciliationLayout.date};
}

OptionField Balance(std::string_view label) {
  return {OptionKind::Balance, label, "as on the bank's statement", AmountWidth,
          ReconciliationLayout.balance};
}

OptionField Basis(const ParameterLayout& layout) {
  return {OptionKind::Basis, "Date basis", "T transaction, E effective", 1, layout.basis, "T"};
}

OptionField Period() {
  return {OptionKind::Period, "Through period", "MMYY", 4, JournalLayout.period};
}

OptionField Destination(const ParameterLayout& layout) {
  return {OptionKind::Destination, "Destination", "S screen, P printer", 1, layout.options, "S"};
}

// Position and width stay, so the value is still taken from the string and written back to it.
OptionField Shown(OptionField field) {
  field.hint = {};
  field.asked = false;
  return field;
}

OptionForm ListForm(std::string_view heading, const ParameterLayout& layout,
                    std::string_view date_label) {
  return {heading, layout, {LimitDate(layout, date_label), Destination(layout)}};
}

OptionForm CashTotalForm(std::string_view heading, const ParameterLayout& layout) {
  return {heading, layout, {LimitDate(layout, "As of date"), Basis(layout), Destination(layout)}};
}

}  // namespace

OptionForm OptionFormFor(const HandOverBlock& block) {
  const std::string& report = block.ProgramName;
  if (report == "CLEARING") {
    return {"Bank statement to reconcile",
            ReconciliationLayout,
            {StatementDate(), Balance("Ending balance"), Destination(ReconciliationLayout)}};
  }
  // Must come before the plain test for CSHALL below, which would give state 3 the form for a cash
  // total.
  if (report == "FINALIZE" || (report == "CSHALL" && block.ReportState == "3")) {
    // Fields that are only shown must come before those that are asked: AskFields starts at the
    // first asked one and edits all that follow it.
    return {"Reconciliation reports",  // of the date and balance that were proved, and no others
            ReconciliationLayout,
            {Shown(StatementDate()), Shown(Balance("Statement balance")),
             Destination(ReconciliationLayout)}};
  }
  if (report == "DWPRINT") return ListForm("Items to be posted", MiscItemsLayout, "Posting date");
  if (report == "REGISTR") return ListForm("Check register", RegisterLayout, "Through date");
  if (report == "CSHALL") return CashTotalForm("Detail cash account total", CashDetailLayout);
  if (report == "CSHTOT") return CashTotalForm("Summary cash account total", CashSummaryLayout);
  if (report == "GLTRAIL") {
    return {"General ledger journal", JournalLayout, {Period(), Destination(JournalLayout)}};
  }
  // Without fields, the user is only asked to go on, and the destination stays the P that
  // CompletedParameters sets.
  if (report == "XFERRPT") {  // only a printer run warns of unknown bank accounts
    return {"Transfers from payables and receivables",
            TransfersLayout,
            {},
            "The transfers are listed on the printer before they are posted."};
  }
  throw RunTimeError{ErrorNoSuchProgram};
}

}  // namespace checkbook
