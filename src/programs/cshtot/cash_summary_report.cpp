/*
 * Prints a block of totals for the bank accounts in the control file: the reconciled opening
 * balance, the sums that raise and lower it, and the result. PrintReportBody walks the accounts
 * and hands them to PrintAccountBlock, which walks the master items of that account and adds up
 * their amounts. The sums are local to a block, so nothing carries over from one account to the
 * next.
 */
#include "programs/cshtot/cash_summary_report.h"

#include "frame/dates.h"
#include "frame/text.h"
#include "reports/item_selection.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "CSHTOT",
    .title = "SUMMARY CASH ACCOUNT TOTAL",
    .printing_message = "Printing Summary Cash Account Total...",
    .layout = CashSummaryLayout,
    .minds_changes = MindedChanges::OfItsFiles,
};

// The height of one block: the empty line, the account line and six picture lines. It must grow
// with PrintAccountBlock, or a block could break across two pages.
constexpr int BlockLines = 8;
constexpr std::string_view OpeningBalance =
    R"(     Beginning Checkbook Balance as reconciled on \      \         #########.##-)";
constexpr std::string_view IncreaseTotal =
    "     Plus total increase to cash                                   #########.##-";
constexpr std::string_view DecreaseTotal =
    "     Less total decrease to cash                                   #########.##-";
constexpr std::string_view TotalRule =
    "                                                                   ------------";
constexpr std::string_view EndingTotal =
    R"(     Ending total cash account \     \                             #########.##-)";
constexpr std::string_view FinalRule =
    "                                                                   ============";

}  // namespace

CashSummaryReport::CashSummaryReport(ProgramRun& run) : ReportProgram{run, Definition} {}

Roads CashSummaryReport::HandOverRoads() const {
  return {
      .terminated = {.program = "KVOROPTS"},
      .printer = {.clean_up = true},
      .screen = {.program = "KVODISPL", .asks_again = true},
  };
}

void CashSummaryReport::OpenReportFiles() { OpenFiles({&files_.master, &files_.control}); }

void CashSummaryReport::PrintReportBody() {
  PrintPageHeading();
  ForEachRecord(files_.control, [this](const BankControlRecord& account) {
    PrintAccountBlock(account);
    // A report terminated inside a block ends the walk here, before another account is begun.
    return ReportTerminated() ? Walk::Stop : Walk::Continue;
  });
}

void CashSummaryReport::PrintSubHeadings() {
  const std::string picture =
      Join("Based on deposit ", DateBasisText(params_), R"( dates through \      \)");
  Print(Centred(picture, NarrowReport), {params_.AsOfText()});
}

void CashSummaryReport::PrintAccountBlock(const BankControlRecord& account) {
  MakeRoomFor(BlockLines);
  const Money opening = Money::Parse(account.CheckbookBalance());
  Money increase;
  Money decrease;
  const auto add = [&](const CheckbookMasterRecord& item) {
    // A withdrawal adds to decrease and any other item to increase; the subtraction is left to the
    // ending total.
    if (!ChangesCashTotal(item, params_)) return;
    (item.IsWithdrawal() ? decrease : increase) += Money::Parse(item.Amount());
  };
  ForEachToPrintOfAccount(files_.master, add, ItemKeyNumber(params_));

  PrintEmptyLine();
  Print(Join(CashAccountText(account), ' ', account.BankAccountNumber()));
  Print(OpeningBalance, {DisplayDate(account.StatementDate()), opening});
  Print(IncreaseTotal, {increase});
  Print(DecreaseTotal, {decrease});
  Print(TotalRule);
  // With an opening balance of 1000.00, deposits of 250.00 and a withdrawal of 75.50, this prints
  // 1174.50.
  Print(EndingTotal, {account.BankGlAccount(), opening + increase - decrease});
  Print(FinalRule);
}

}  // namespace checkbook
