/*
 * Prints a report of one account: an opening balance, the selected deposits with their total, the
 * selected withdrawals with theirs, and a closing block that the derived class supplies.
 * OpenReportFiles comes first and may leave the program for good; PrintReportBody then walks the
 * items once. Headings and detail lines share InDecreases, which tells the section in hand, while
 * RunningBalance is carried from the opening balance through both totals to PrintClosingBlock.
 */
#include "reports/two_section_report.h"

#include "files/record_digest.h"
#include "files/selected_account.h"
#include "frame/dates.h"
#include "frame/text.h"
#include "reports/item_selection.h"
#include "reports/type_text.h"

namespace checkbook {
namespace {

constexpr std::string_view SubHeading =
    R"(                    Checkbook Reconciliation as of \      \)";
constexpr std::string_view UpperColumnHeading =
    "                                     Check or  Trans";
constexpr std::string_view ColumnRule =
    "--------  -------------------------  -------  -------  ------------ ";
constexpr std::string_view ItemLine =
    R"(\      \  \                       \  \     \  \     \  #########.##-)";

// With the 13 characters of AmountPicture this fills 80 columns, so balances stand to the right of
// the item amounts, which end in column 68.
constexpr int TextWidth = 67;  // of what stands left of a balance
constexpr std::string_view AmountPicture = "#########.##-";

}  // namespace

void TwoSectionReport::OpenReportFiles() {
  OpenFiles({&files_.master, &files_.control});
  // The stamp is taken before the items are read for printing, so a change made while the report
  // runs still shows against it.
  if (BeginsReconciliation()) {
    block_.ReportedItemFile = files_.master.StampOfAccount(params_.account);
    block_.ReportedItemDigest =
        DigestOfStatementItems(files_, params_.account, params_.ReportAsOfDate);
  }
  if (ReadReportAccount() != StatusOk && IsPartOfReconciliation()) LeaveDeletedAccount();
}

// Another station has deleted the account since the reconciliation began: nothing of it is
// printed, and nothing is closed.
void TwoSectionReport::LeaveDeletedAccount() {
  OnCloseFiles();
  console_.Beep();
  console_.ShowMessageAndWait(DeletedAccountNotClosed);
  run_.StartProgram(block_.ReturnProgram);
}

void TwoSectionReport::PrintReportBody() {
  // The headings take their titles from here, so this precedes the first page.
  texts_ = Texts();
  PrintPageHeading();
  const auto print = [this](const CheckbookMasterRecord& item) {
    if (SelectReportRecord(item)) PrintDetailLine(item);
  };
  ForEachToPrintOfAccount(files_.master, print, ItemKeyNumber(params_));
  if (!InDecreases) {
    PrintIncreaseTotal();
    PrintSectionHeading(texts_.decreases_title);
  }
  // PrintDecreaseTotal asks for no room itself, so closing_block_lines must cover its three lines
  // too.
  MakeRoomFor(texts_.closing_block_lines);
  PrintDecreaseTotal();
  PrintClosingBlock(RunningBalance);
}

void TwoSectionReport::PrintSubHeadings() {
  Print(SubHeading, {params_.AsOfText()});
  Print(AccountLine(Account(), NarrowReport));
}

void TwoSectionReport::PrintColumnHeadings() {
  if (Output().PageNumber() == 1) {
    RunningBalance = PrintOpeningBalance();
    PrintEmptyLine();
  }
  PrintSectionHeading(InDecreases ? texts_.decreases_title : texts_.increases_title);
}

void TwoSectionReport::PrintSectionHeading(std::string_view title) {
  Print(title);
  Print(UpperColumnHeading);
  Print(texts_.column_heading);
  Print(ColumnRule);
}

// The first withdrawal stays with its section's heading, which may take a page four lines past
// PageSize; the paper has room for them.
void TwoSectionReport::PrintDetailLine(const CheckbookMasterRecord& item) {
  MakeRoomFor(1);
  Output().CountLine();
  // Selected deposits must come before withdrawals in the walk: InDecreases never goes back, and a
  // later deposit would be added to DecreaseTotal.
  if (item.IsWithdrawal() && !InDecreases) {
    PrintIncreaseTotal();
    PrintSectionHeading(texts_.decreases_title);
    InDecreases = true;
  }
  const Money amount = Money::Parse(item.Amount());
  Output().PrintCountedLine(
      FillPicture(ItemLine, {DisplayDate(ItemDate(item, params_)), item.Description(),
                             item.TransactionNumber(), TypeText(item.EntryType()), amount}));
  (InDecreases ? DecreaseTotal : IncreaseTotal) += amount;
}

void TwoSectionReport::PrintIncreaseTotal() {
  MakeRoomFor(4);
  Print(texts_.item_rule);
  PrintAmountLine(texts_.increase_total, IncreaseTotal);
  PrintTotalRule();
  // An opening balance of 500.00 and deposits of 200.00 show 700.00 on the next line.
  RunningBalance += IncreaseTotal;
  PrintAmountLine("", RunningBalance);
}

void TwoSectionReport::PrintDecreaseTotal() {
  Print(texts_.item_rule);
  PrintAmountLine(texts_.decrease_total, DecreaseTotal);
  PrintTotalRule();
  // Not printed here: after withdrawals of 150.00, the 550.00 left of 700.00 goes to
  // PrintClosingBlock.
  RunningBalance -= DecreaseTotal;
}

void TwoSectionReport::PrintAmountLine(std::string_view text, Money amount) {
  Print(Fit(text, TextWidth) + FillPicture(AmountPicture, {amount}));
}

void TwoSectionReport::PrintTotalRule() { Print(Blanks(TextWidth) + " -----------"); }
void TwoSectionReport::PrintFinalRule() { Print(Blanks(TextWidth) + " ==========="); }

}  // namespace checkbook
