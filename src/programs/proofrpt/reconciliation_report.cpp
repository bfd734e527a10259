/*
 * Fills in the steps that TwoSectionReport leaves to a bank reconciliation. The report opens with
 * the statement balance, lists the posted items that have not cleared as increases and decreases,
 * and closes by setting the adjusted balance against the checkbook's. Cleared items stay out
 * because the statement balance contains them already.
 */
#include "programs/proofrpt/reconciliation_report.h"

#include "frame/dates.h"
#include "reports/item_selection.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "PROOFRPT",
    .title = "BANK RECONCILIATION",
    .printing_message = "Printing Bank Reconciliation ...",
    .layout = ReconciliationLayout,
    .minds_changes = MindedChanges::OfItsAccount,
};

}  // namespace

ReconciliationReport::ReconciliationReport(ProgramRun& run) : TwoSectionReport{run, Definition} {}

Roads ReconciliationReport::HandOverRoads() const { return BackToCaller("FINALIZE", "20"); }

SectionTexts ReconciliationReport::Texts() const {
  return {
      .increases_title = "Plus deposits in transit:",
      .decreases_title = "Less checks and withdrawals outstanding:",
      .column_heading = "  Date    Description                Trans #   Type         Amount",
      .item_rule = "                                                       ------------",
      .increase_total = "          Total deposits in transit",
      .decrease_total = "          Total checks outstanding",
      .closing_block_lines = 9,
  };
}

// In initial mode it is the only one.
bool ReconciliationReport::BeginsReconciliation() const {
  return block_.SystemSettings.AccountMode() == "I";
}

// The complement of the choice in ClearedItemsReport: an item posted as of the report date appears
// in one of the two reports, never in both.
bool ReconciliationReport::SelectReportRecord(const CheckbookMasterRecord& item) const {
  return IsPostedAsOf(item, params_) && !item.IsCleared();
}

Money ReconciliationReport::PrintOpeningBalance() {
  PrintAmountLine("Ending balance per bank statement", StatementBalance());
  return StatementBalance();
}

// An adjusted balance of 1,050.00 against a checkbook balance of 1,000.00 leaves 50.00 as
// activity; zero means that the two agree.
void ReconciliationReport::PrintClosingBlock(Money balance) {
  const Money checkbook_balance = Money::Parse(Account().CheckbookBalance());
  PrintAmountLine("Adjusted Bank Statement Balance", balance);
  PrintAmountLine(
      "Ending Checkbook Cash Account Total as of " + DisplayDate(Account().StatementDate()),
      checkbook_balance);
  PrintTotalRule();
  PrintAmountLine("Checkbook Activity", balance - checkbook_balance);
  PrintFinalRule();
}

}  // namespace checkbook
