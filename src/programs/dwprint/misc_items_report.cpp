/*
 * Prints an account's unposted items with their distribution lines and totals, and records in the
 * shared block what the list covered. The account's stamps and the newest line's serial are taken
 * first; the digest and the newest item's serial build up as the items print. Control then goes
 * back to the posting, which compares these values with the files before it posts anything.
 */
#include "programs/dwprint/misc_items_report.h"

#include <algorithm>

#include "files/entry_lines.h"
#include "files/record_digest.h"
#include "frame/dates.h"
#include "reports/type_text.h"

namespace checkbook {
namespace {

constexpr ReportDefinition Definition{
    .program_name = "DWPRINT",
    .title = "MISCELLANEOUS DEPOSITS AND WITHDRAWALS",
    .screen_title = "MISCELLANEOUS DEPOSITS & WITHDRAWALS",
    .printing_message = "Printing Miscellaneous Deposits & Withdrawals...",
    .layout = MiscItemsLayout,
    .precedes_posting = true,
};

// An item with two distribution lines, the least that it has, is never split over two pages.
constexpr int LinesPerItem = 6;

// clang-format off
constexpr std::string_view SubHeading =
    R"(                    Posting as of transaction date \      \)";
constexpr std::string_view ColumnHeadings[] = {
      "           Type     Trans. No.",
      "Date       GL Acct. Desc.                            Debit         Credit",
      "________   ________ _________________________  ____________  ____________"};
constexpr std::string_view ItemLine =
    R"(\      \   \      \ \     \)";
constexpr std::string_view DistributionLine =
    R"(           \     \  \                       \  #########.##- #########.##-)";
constexpr std::string_view Underline =
      "                                               ------------  ------------";
constexpr std::string_view TotalLine =
      "           Total                               #########.##- #########.##-";
// clang-format on

}  // namespace

MiscItemsReport::MiscItemsReport(ProgramRun& run) : ReportProgram{run, Definition} {}

// The posting program takes step 10 as its sign to post; another value would not start that step.
Roads MiscItemsReport::HandOverRoads() const { return BackToCaller("DWLEDGR", "10"); }

void MiscItemsReport::OpenReportFiles() {
  OpenFiles({&files_.master, &files_.control, &files_.distribution});
  ReadReportAccount();
}

// The stamps are taken before the walk, so that whatever comes during it counts as a change too.
// The digest and the newest item are of what was printed.
void MiscItemsReport::PrintReportBody() {
  // The account leads the text because the posting first checks that it begins with the selected
  // account.
  block_.ListedMiscItems = Join(
      params_.account, StampOfAccount({&files_.master, &files_.distribution}, params_.account));
  block_.ListedMiscNewestLine = files_.distribution.NewestSerial();
  listed_ = {};
  block_.ListedMiscNewestItem = 0;
  PrintPageHeading();
  ForEachToPrintOfAccount(files_.master, [this](const CheckbookMasterRecord& item) {
    if (!IsToBeListed(item, params_.ReportAsOfDate)) return;
    // The highest serial is kept, whatever order the items come in: 7, 12, 9 leaves 12, and the
    // posting then treats an item with serial 13 as unlisted. The serial is taken before PrintItem
    // reads further records.
    block_.ListedMiscNewestItem = std::max(block_.ListedMiscNewestItem, run_.request.FileSerial);
    PrintItem(item);
  });
  block_.ListedMiscDigest = listed_.Text();
}

void MiscItemsReport::PrintSubHeadings() {
  Print(SubHeading, {params_.AsOfText()});
  Print(AccountLine(Account(), NarrowReport));
}

void MiscItemsReport::PrintColumnHeadings() {
  for (const std::string_view line : ColumnHeadings) Print(line);
  // When a page ends within an item, its type and number are repeated under the new headings, from
  // the master buffer that still holds it.
  if (inside_item_) PrintItemLine(files_.master.Record());
}

void MiscItemsReport::PrintItem(const CheckbookMasterRecord& item) {
  MakeRoomFor(LinesPerItem);
  PrintItemLine(item);
  // Set only after the item line is printed; otherwise a page break made by the first MakeRoomFor
  // would print that line twice.
  inside_item_ = true;
  // IsAsListed in the posting adds the same images in the same order, item first and then its
  // unposted lines. Change both together, or an unchanged list may no longer match.
  listed_.Add(item.Image());

  Money debit_total;
  Money credit_total;
  ForEachUnpostedLine(files_, item, [&](const GlDistributionRecord& line) {
    listed_.Add(line.Image());  // a line of another date is posted too, though not printed
    // With 100.00 on the item's date and 25.00 on another, the total shows 100.00 while the digest
    // covers both lines.
    if (line.TransactionDate() != item.TransactionDate()) return;
    const Money debit = Money::Parse(line.DebitAmount());
    const Money credit = Money::Parse(line.CreditAmount());
    MakeRoomFor(1);
    Print(DistributionLine, {line.DistributionAccount(), line.Description(), debit, credit});
    debit_total += debit;
    credit_total += credit;
  });

  // Keeps the underline, total and blank line on one page. The flag is still set, so a break here
  // repeats the item line above them.
  MakeRoomFor(3);
  Print(Underline);
  Print(TotalLine, {debit_total, credit_total});
  PrintEmptyLine();
  inside_item_ = false;
}

void MiscItemsReport::PrintItemLine(const CheckbookMasterRecord& item) {
  Print(ItemLine, {DisplayDate(item.TransactionDate()), UnpostedTypeText(item.EntryType()),
                   item.TransactionNumber()});
}

}  // namespace checkbook
