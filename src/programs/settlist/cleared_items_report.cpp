/*
 * Fills in the steps that TwoSectionReport leaves to a list of cleared items. The report opens
 * with the balance of the last reconciled statement, lists the posted items that have cleared, and
 * closes by comparing the result with the new statement's balance. A difference of zero shows that
 * the cleared items explain the whole change between the statements.
 */
#include "programs/settlist/cleared_items_report.h"

#include "frame/dates.h"
#include "reports/item_selection.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "SETTLIST",
    .title = "CLEARED DEPOSITS AND WITHDRAWALS",
    .screen_title = "CLEARED DEPOSITS & WITHDRAWALS",
    .printing_message = "Printing Cleared Deposits & Withdrawals ...",
    .layout = ReconciliationLayout,
    .minds_changes = MindedChanges::OfItsAccount,
};

}  // namespace

ClearedItemsReport::ClearedItemsReport(ProgramRun& run) : TwoSectionReport{run, Definition} {}

Roads ClearedItemsReport::HandOverRoads() const { return BackToCaller("FINALIZE", "30"); }

SectionTexts ClearedItemsReport::Texts() const {
  return {
      .increases_title = "Plus cleared deposits and reciepts:",
      .decreases_title = "Less cancelled checks and withdrawals:",
      .column_heading = "  Date    Description                Trans #   Type          Amount",
      .item_rule = "                                                       ------------",
      .increase_total = "          Total increase to cash",
      .decrease_total = "          Total decrease to cash",
      .closing_block_lines = 9,
  };
}

bool ClearedItemsReport::SelectReportRecord(const CheckbookMasterRecord& item) const {
  return IsPostedAsOf(item, params_) && item.IsCleared();
}

// The account record still holds the ending balance and date of the previous statement, which is
// where this one begins. StatementBalance, used in the closing block, is the new figure.
Money ClearedItemsReport::PrintOpeningBalance() {
  const Money balance = Money::Parse(Account().EndingStatementBalance());
  PrintAmountLine(
      "Beginning bank statement balance as reconciled on " + DisplayDate(Account().StatementDate()),
      balance);
  return balance;
}

// Arriving at 1,200.00 against a statement balance of 1,250.00 gives a difference of -50.00, so
// the account is not reconciled yet.
void ClearedItemsReport::PrintClosingBlock(Money balance) {
  PrintAmountLine("Ending balance per checkbook cleared deposit and withdrawals", balance);
  PrintAmountLine("Ending balance per bank statement", StatementBalance());
  PrintTotalRule();
  PrintAmountLine("Difference *", balance - StatementBalance());
  PrintFinalRule();
  Print("  * The difference must equal zero to be reconciled.");
}

}  // namespace checkbook
