/*
 * Prints the posted distribution lines up to the requested period, with totals for each account
 * and each period. SelectReportRecord receives the lines one by one and prints them or, on a
 * printer run, has the purge keep those left out. PrintDetailLine compares each line with
 * PagePeriod and CurrentGlAccount, where empty means that none is open, and closes and opens
 * groups accordingly. Lines of one account must therefore come together within their period, or
 * the account would be totalled in pieces.
 */
#include "programs/gltrail/journal_report.h"

#include "frame/dates.h"
#include "frame/text.h"
#include "reports/type_text.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "GLTRAIL",
    .title = "GENERAL LEDGER JOURNAL",
    .printing_message = "Printing General Ledger Journal...",
    .width = WideReport,
    .PrinterShift = 15,
    .layout = JournalLayout,
    .minds_changes = MindedChanges::OfItsFiles,
};

// clang-format off
constexpr std::string_view SubHeading =
    R"(                                                  For the accounting period \   \)";
constexpr std::string_view ColumnHeading =
      "GL Acct.    Date    Description                Bank Acct.  Trans #   Type          Debit        Credit";
constexpr std::string_view ColumnRule =
      "--------  --------  -------------------------  ----------  -------  ------- ------------  ------------";
constexpr std::string_view AccountHeading =
    R"(\      \            \                            \)";
constexpr std::string_view DetailLine =
    R"(          \      \  \                       \    \     \   \     \  \     \ \           \ \          \)";
constexpr std::string_view AccountRule =
      "                                                                            ------------  ------------";
constexpr std::string_view AccountTotals =
    R"(                     Totals Account \     \                                 \           \ \          \)";
constexpr std::string_view PeriodRule =
      "                                                                            ============  ============";
constexpr std::string_view PeriodTotals =
    R"(                                                           Grand Totals     \           \ \          \)";
// clang-format on

}  // namespace

JournalReport::JournalReport(ProgramRun& run) : ReportProgram{run, Definition} {}

Roads JournalReport::HandOverRoads() const {
  return {.printer = {.clean_up = true}, .screen = {.program = "KVODISPL", .asks_again = true}};
}

void JournalReport::OpenReportFiles() {
  // Raised before the files are opened; OnCloseFiles restores it after they are closed.
  run_.runtime.dos.SetFileHandleCount(EnlargedHandleCount);
  OpenFiles({&files_.distribution, &files_.dictionary});
  purge_.BeginCopy();
}

void JournalReport::OnCloseFiles() {
  // The copy must be closed before the purge can put it in the place of the distribution file.
  purge_.CloseCopy();
  ReportProgram::OnCloseFiles();
  run_.runtime.dos.SetFileHandleCount(RestoreHandleCount);
}

void JournalReport::AfterPrinterRun() {
  if (purge_.OfferJournalPurge()) RouteErrorsToHandOver();
}

void JournalReport::PrintReportBody() {
  ForEachToPrint(files_.distribution,
                 [this](const GlDistributionRecord& line) { return SelectReportRecord(line); });
  // No line was printed, so no page or group is open. The report still gets a page for the
  // requested period, with zero totals.
  if (PagePeriod.empty()) {
    BeginPeriod(params_.period);
  } else {
    PrintGroupTotals();
  }
  PrintPeriodTotals();
}

// The lines come by period. Only a printer run has a use for the later ones: it must keep them.
Walk JournalReport::SelectReportRecord(const GlDistributionRecord& line) {
  // If 0511 is requested, a line of 0512 ends a screen run, while a printer run keeps it and reads
  // on. An unposted line of 0511 is kept as well, and is passed over on the screen.
  const bool later = line.AccountingPeriod() > params_.period;
  if (later && ToScreen()) return Walk::Stop;
  if (!later && line.IsPosted()) {
    PrintDetailLine(line);
  } else if (!ToScreen()) {
    purge_.Keep(line);
  }
  return Walk::Continue;
}

void JournalReport::PrintSubHeadings() {
  // The period is stored with the year first: 0512 is shown as 12-05.
  const std::string month_and_year = Join(Slice(PagePeriod, 3, 2), '-', Slice(PagePeriod, 1, 2));
  PrintUnshifted(FillPicture(SubHeading, {month_and_year}));
}

void JournalReport::PrintColumnHeadings() {
  Print(ColumnHeading);
  Print(ColumnRule);
  PrintEmptyLine();
  // The buffer holds the line being printed. When a page breaks within its group, the account is
  // repeated at the top; when the line belongs to another group and only the old totals move to
  // the new page, it is not.
  if (ContinuesGroup(files_.distribution.Record())) Print(AccountHeading, {CurrentGlAccount});
}

void JournalReport::PrintDetailLine(const GlDistributionRecord& line) {
  // The group is closed before the period, so that its totals stand above the grand totals.
  // ContinuesGroup compares the period too, so the same account in a new period starts a new
  // group.
  if (!CurrentGlAccount.empty() && !ContinuesGroup(line)) PrintGroupTotals();
  if (line.AccountingPeriod() != PagePeriod) {
    if (!PagePeriod.empty()) PrintPeriodTotals();
    BeginPeriod(line.AccountingPeriod());
  }
  // Comes before the group heading. If the page breaks here within a group, PrintColumnHeadings
  // repeats the account; for a new group CurrentGlAccount is still empty and the next line prints
  // it, so it appears once either way.
  MakeRoomFor(1);
  if (CurrentGlAccount.empty()) PrintGroupHeading(line.DistributionAccount());

  // The amounts go into text fields of the picture, so they are padded on the left first to line
  // up in their columns.
  Print(DetailLine, {DisplayDate(line.TransactionDate()), line.Description(), line.BankGlAccount(),
                     line.TransactionNumber(), TypeText(line.EntryType()),
                     RightAligned(line.DebitAmount(), AmountWidth),
                     RightAligned(line.CreditAmount(), AmountWidth)});
  account_totals_.Add(line);
  period_totals_.Add(line);
}

bool JournalReport::ContinuesGroup(const GlDistributionRecord& line) const {
  return line.AccountingPeriod() == PagePeriod && line.DistributionAccount() == CurrentGlAccount;
}

void JournalReport::BeginPeriod(std::string_view period) {
  // Must be set before the page heading, whose subheading shows it.
  PagePeriod = period;
  period_totals_ = {};
  PrintPageHeading();
}

void JournalReport::PrintGroupHeading(std::string_view account) {
  CurrentGlAccount = account;
  account_totals_ = {};
  Print(AccountHeading, {account});
}

void JournalReport::PrintGroupTotals() {
  // Keeps the rule, the totals and the empty line together on one page.
  MakeRoomFor(3);
  Print(AccountRule);
  Print(AccountTotals, {CurrentGlAccount, account_totals_.debit, account_totals_.credit});
  PrintEmptyLine();
  // Tells PrintDetailLine that no group is open, so that the next line prints a heading and starts
  // new totals.
  CurrentGlAccount.clear();
}

// At the foot of the period's last page, even when that is full.
void JournalReport::PrintPeriodTotals() {
  Print(PeriodRule);
  Print(PeriodTotals, {period_totals_.debit, period_totals_.credit});
}

void JournalReport::Totals::Add(const GlDistributionRecord& line) {
  debit += Money::Parse(line.DebitAmount());
  credit += Money::Parse(line.CreditAmount());
}

}  // namespace checkbook
