/*
 * Supplies the parts of a two-section cash report that are its own: layout, wording, choice of
 * items, opening balance and closing block. The base class is given the definition at construction
 * and reaches the rest through the member functions here. ReportState decides between a
 * stand-alone report and one within a reconciliation, which changes the parameter layout and the
 * programs that follow.
 */
#include "programs/cshall/cash_detail_report.h"

#include "frame/dates.h"
#include "frame/text.h"
#include "reports/item_selection.h"

namespace checkbook {
namespace {

bool InReconciliation(const HandOverBlock& block) { return block.ReportState == "3"; }

ReportDefinition DefinitionFor(const HandOverBlock& block) {
  return {
      .program_name = "CSHALL",
      .title = "DETAIL CASH ACCOUNT TOTAL",
      .printing_message = "Printing Detail Cash Account Total...",
      .layout = InReconciliation(block) ? ReconciliationLayout : CashDetailLayout,
      .minds_changes = MindedChanges::OfItsAccount,
  };
}

}  // namespace

CashDetailReport::CashDetailReport(ProgramRun& run)
    : TwoSectionReport{run, DefinitionFor(run.block)} {}

Roads CashDetailReport::HandOverRoads() const {
  constexpr Roads Alone{
      .printer = {.clean_up = true},
      .screen = {.program = "KVODISPL", .asks_again = true, .marker = true},
  };
  Roads roads = InReconciliation(block_) ? BackToCaller("FINALIZE", "10") : Alone;
  // Set after the choice above, so that a terminated report takes the same road in both cases.
  roads.terminated = {.program = "KVOROPTS", .marker = true};
  return roads;
}

SectionTexts CashDetailReport::Texts() const {
  return {
      .increases_title =
          Join("Increases to cash based on deposit ", DateBasisText(params_), " date:"),
      .decreases_title = "Decreases to cash:",
      .column_heading = "  Date    Description                Trans #   Type         Amount",
      .item_rule = "                                                        -----------",
      .increase_total = "          Total increase to cash",
      .decrease_total = "          Total decrease to cash",
      .closing_block_lines = 5,
  };
}

bool CashDetailReport::BeginsReconciliation() const { return InReconciliation(block_); }

bool CashDetailReport::SelectReportRecord(const CheckbookMasterRecord& item) const {
  return ChangesCashTotal(item, params_);
}

// The amount is parsed once, so the balance returned to the base class is the very one printed.
Money CashDetailReport::PrintOpeningBalance() {
  const Money balance = Money::Parse(Account().CheckbookBalance());
  PrintAmountLine(
      "Beginning Checkbook Balance as reconciled on " + DisplayDate(Account().StatementDate()),
      balance);
  return balance;
}

void CashDetailReport::PrintClosingBlock(Money balance) {
  // The balance comes from the caller and is not computed again here; the date is the one the
  // report was asked for.
  PrintAmountLine("Ending Checkbook Cash Account Total as of " + params_.AsOfText(), balance);
  PrintFinalRule();
}

}  // namespace checkbook
