/*
 * Lists the transfer file by bank account, with totals for each group and a warning where the
 * account is not on file. PrintReportBody walks the records and opens and closes groups as the
 * account changes; group_ holds the open one, and PrintColumnHeadings reads it to repeat the
 * group's line on a new page. The run also notes the state of the files and the lost accounts.
 * AfterPrinterRun hands these to XFERSIN through the shared block, unless the report was
 * terminated.
 */
#include "programs/xferrpt/transfers_report.h"

#include <utility>

#include "frame/dates.h"
#include "frame/text.h"
#include "reports/type_text.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "XFERRPT",
    .title = "TRANSFERS FROM ACCOUNTS RECEIVABLE AND ACCOUNTS PAYABLE",
    .screen_title = "TRANSFERS FROM AP & AR",
    .printing_message = "Printing Transfers from AP & AR...",
    .width = WideReport,
    .PrinterShift = 20,
    .layout = TransfersLayout,
    .precedes_posting = true,
};

// clang-format off
constexpr std::string_view ColumnHeading =
      "Bank Acct.    Date    Description                Trans #   Type       Deposits   Withdrawals";
constexpr std::string_view ColumnRule =
      "----------  --------  -------------------------  -------  ------- ------------  ------------";
constexpr std::string_view GroupLine =
    R"(\      \              \                            \)";
constexpr std::string_view DetailLine =
    R"(            \      \  \                       \  \     \  \     \ \          \  \           \)";
constexpr std::string_view TotalsRule =
      "                                                                   ------------  ------------";
constexpr std::string_view TotalsLine =
    R"(                       Totals Account \     \                     \          \  \           \)";
// clang-format on
constexpr std::string_view LostActivity =
    "            *  This account number does not exist in the bank account file, this activity "
    "will be lost during posting.";

}  // namespace

TransfersReport::TransfersReport(ProgramRun& run) : ReportProgram{run, Definition} {}

// A run to the report file is not shown.
Roads TransfersReport::HandOverRoads() const {
  // Step 10 is where XFERSIN asks for confirmation and posts. The screen road is copied before the
  // clean-up is set, so that the printer road alone carries it.
  Roads roads = BackToCaller("XFERSIN", "10");
  roads.screen = roads.printer;
  roads.printer.clean_up = true;
  return roads;
}

void TransfersReport::OpenReportFiles() { OpenFiles({&files_.transfer_in, &files_.control}); }

void TransfersReport::PrintReportBody() {
  // Emptied first, so that a run that is broken off leaves no listing behind. XFERSIN takes an
  // empty stamp to mean that nothing was listed.
  block_.ListedPostFile = {};
  // Both stamps are taken before the walk: a change made while the report prints then shows up as
  // a difference when XFERSIN compares them.
  listed_ = files_.transfer_in.Stamp();
  listed_accounts_ = files_.control.Stamp();
  BadAccountCount = 0;
  lost_accounts_.clear();
  PrintPageHeading();
  ForEachToPrint(files_.transfer_in, [this](const TransferInRecord& record) {
    // A group ends when the account changes, so records of one account have to come together. If
    // an account came up again later, it would get a second group and, if bad, be counted twice.
    if (group_ && group_->account != record.BankGlAccount()) PrintGroupTotals();
    if (!group_) PrintGroupHeading(record.BankGlAccount());
    PrintDetailLine(record);
  });
  if (group_) {
    PrintGroupTotals();
  } else {
    PrintNoRecords();
  }
}

void TransfersReport::PrintColumnHeadings() {
  Print(ColumnHeading);
  Print(ColumnRule);
  PrintEmptyLine();
  if (group_) Print(GroupLine, {group_->account, group_->bank_name});
}

void TransfersReport::PrintGroupHeading(std::string_view account) {
  MakeRoomFor(1);
  const bool bad = files_.ReadBankAccount(account) != StatusOk;
  if (bad) {
    ++BadAccountCount;
    // The accounts are strung together without a separator, in file order. XFERSIN builds the same
    // string from the file and compares the two, so both sides must keep to this form.
    lost_accounts_ += account;
  }
  // Set after MakeRoomFor: a page begun there would otherwise print this group's line in its
  // headings, and the Print below would repeat it.
  group_ = {.account = std::string{account},
            .bank_name = std::string{bad ? "* NOT A BANK ACCOUNT" : Account().BankAccountName()},
            .BadAccountFlag = bad};
  Print(GroupLine, {group_->account, group_->bank_name});
}

void TransfersReport::PrintDetailLine(const TransferInRecord& record) {
  const bool deposit = record.IsDeposit();
  const std::string amount = RightAligned(record.Amount(), AmountWidth);
  MakeRoomFor(1);
  Print(DetailLine,
        {DisplayDate(record.TransactionDate()), record.Description(), record.TransactionNumber(),
         UnpostedTypeText(record.EntryType()), deposit ? amount : "", deposit ? "" : amount});
  (deposit ? group_->deposit_total : group_->withdrawal_total) += Money::Parse(record.Amount());
}

void TransfersReport::PrintGroupTotals() {
  // Closes the group before room is made, so that a page begun for the totals does not repeat the
  // group's line. The copy keeps the amounts for printing.
  const Group group = *std::exchange(group_, std::nullopt);
  // The rule, the totals and the empty line make three; the warning of a bad account is the
  // fourth.
  MakeRoomFor(group.BadAccountFlag ? 4 : 3);
  Print(TotalsRule);
  Print(TotalsLine, {group.account, group.deposit_total, group.withdrawal_total});
  if (group.BadAccountFlag) PrintUnshifted(LostActivity);
  PrintEmptyLine();
}

void TransfersReport::PrintNoRecords() {
  Print(TotalsRule);
  Print(TotalsLine, {});
  PrintEmptyLine();
  PrintUnshifted("*** There are no records to print ***");
}

// Only a printed list, whose warning was passed, lets XFERSIN drop what it named.
void TransfersReport::AfterPrinterRun() {
  if (BadAccountCount > 0) WarnBadPostAccounts();
  // A report ended with Esc at the warning, or earlier, leaves ListedPostFile empty, so XFERSIN
  // will not empty the transfer file on the strength of it.
  if (ReportTerminated()) return;
  block_.ListedPostFile = listed_;
  block_.ListedBankAccounts = listed_accounts_;
  block_.ListedLostAccounts = lost_accounts_;
}

void TransfersReport::WarnBadPostAccounts() {
  console_.ShowNewScreen();
  console_.PrintAt(
      10, 15,
      FormatNumber(BadAccountCount) + "  Bad accounts have been detected in your post file.");
  console_.PrintAt(12, 1,
                   "The activity for these accounts will be lost during the posting process.");
  const Key key =
      console_.ShowMessageAndWait("Press <Enter> to continue posting.  Press <Esc> to abort.");
  // Esc is the one key that stops the posting; another key that ends the wait counts as consent.
  if (key == KeyEsc) TerminateReport();
}

}  // namespace checkbook
