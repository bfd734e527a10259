/*
 * Prints an account's history as a register, from the opening balance through the dated items to
 * an ending balance. PrintReportBody drives it: each item that passes the date test goes to
 * PrintDetailLine, which prints it and adds it to one of two totals, and PrintClosingBlock works
 * out the ending balance from those totals. The account has to be read before printing, because
 * the headings and the opening balance come from its record.
 */
#include "programs/registr/check_register.h"

#include "frame/dates.h"
#include "frame/text.h"
#include "reports/type_text.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "REGISTR",
    .title = "CHECK REGISTER",
    .printing_message = "Printing Check Register...",
    .width = WideReport,
    .PrinterShift = 19,
    .layout = RegisterLayout,
    .minds_changes = MindedChanges::OfItsAccount,
};

// clang-format off
constexpr std::string_view SubHeading =
    R"(                                                               Through \      \)";
constexpr std::string_view ColumnHeadings[] = {
      "                                     Check or  Trans",
      "  Date    Description                Trans #   Type       Deposits   Withdrawals       Balance",
      "--------  -------------------------  -------  ------- ------------  ------------  ------------"};
// Raw strings keep the backslashes as they are. A pair of them marks a text field as wide as the
// pair and what lies between, so the first field here holds the eight characters of a date.
constexpr std::string_view BeginningBalance =
    R"(\      \  Beginning Balance                                                       #########.##-)";
constexpr std::string_view ItemLine =
    R"(\      \  \                       \  \     \  \     \ \           \ \          \)";
constexpr std::string_view EndingBalance =
    R"(\      \  Ending Balance                                                          #########.##-)";
constexpr std::string_view TotalsRule =
      "                                                      ------------  ------------";
constexpr std::string_view Totals =
      "          Totals                                      #########.##- #########.##-";
constexpr std::string_view FinalRule =
      "                                                      ============  ============  ============";
// clang-format on

}  // namespace

CheckRegister::CheckRegister(ProgramRun& run) : ReportProgram{run, Definition} {}

// Whoever printed up to a date may well want another date next.
Roads CheckRegister::HandOverRoads() const {
  constexpr Road AskAgain{.program = "KVOROPTS", .asks_again = true, .marker = true};
  // With no date limit the printer run just cleans up; with a date it goes back to the options.
  // The screen road leads to the display program in either case.
  return {
      .printer = params_.ReportAsOfDate == NoDateLimit ? Road{.clean_up = true} : AskAgain,
      .screen = {.program = "KVODISPL", .asks_again = true, .marker = true},
  };
}

void CheckRegister::OpenReportFiles() {
  // The control file is opened along with the history because ReadReportAccount takes the account
  // from it.
  OpenFiles({&files_.history, &files_.control});
  ReadReportAccount();
}

void CheckRegister::PrintReportBody() {
  PrintPageHeading();
  const Money opening_balance = Money::Parse(Account().HistoryOpeningBalance());
  Print(BeginningBalance, {DisplayDate(Account().HistoryStartDate()), opening_balance});
  ForEachToPrintOfAccount(files_.history, [this](const HistoryRecord& item) {
    // The limit is inclusive. Later items are neither printed nor totalled, so the ending balance
    // is the one as of that date.
    if (item.TransactionDate() <= params_.ReportAsOfDate) PrintDetailLine(item);
  });
  PrintClosingBlock(opening_balance);
}

void CheckRegister::PrintSubHeadings() {
  PrintUnshifted(FillPicture(SubHeading, {params_.AsOfText()}));
  PrintUnshifted(AccountLine(Account(), WideReport));
}

void CheckRegister::PrintColumnHeadings() {
  for (const std::string_view line : ColumnHeadings) Print(line);
}

void CheckRegister::PrintDetailLine(const HistoryRecord& item) {
  const std::string amount = RightAligned(item.Amount(), AmountWidth);
  // Decides both the column and the total: the amount goes into one column, the other stays empty,
  // and the same flag picks the total below.
  const bool withdrawal = item.IsWithdrawal();
  MakeRoomFor(1);
  Print(ItemLine,
        {DisplayDate(item.TransactionDate()), item.Description(), item.TransactionNumber(),
         TypeText(item.EntryType()), withdrawal ? "" : amount, withdrawal ? amount : ""});
  (withdrawal ? WithdrawalTotal : DepositTotal) += Money::Parse(amount);
}

// Opening 500.00 with deposits of 200.00 and withdrawals of 50.00 ends at 650.00. Room is made for
// the four lines together, so that a page break cannot part the balance from its totals.
void CheckRegister::PrintClosingBlock(Money opening_balance) {
  MakeRoomFor(4);
  Print(EndingBalance, {params_.AsOfText(), opening_balance + DepositTotal - WithdrawalTotal});
  Print(TotalsRule);
  Print(Totals, {DepositTotal, WithdrawalTotal});
  Print(FinalRule);
}

}  // namespace checkbook
