/*
 * Tests GLTRAIL, which prints the posted ledger lines through a chosen month by period and
 * account, and after a printed run offers to purge them. While it reports, the program copies the
 * lines that are to stay into a scratch file, which takes the place of CBGLDET when the user
 * agrees. The first tests check grouping, page breaks and totals, one of them against the sums
 * that DWLEDGR sent to the general ledger. The others disturb the run or the wait at the question
 * and expect the ledger file to stay whole and the scratch file to be gone.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class Gltrail : public testing::Test {
 protected:
  // The lines are exact copies of one another, so the tests also rely on the file taking equal
  // keys.
  void AddLines(std::size_t count, std::string_view date, std::string_view account) {
    company.Add(
        std::vector(count, Line(Item({.date = date}), {.account = account, .debit = "1.00"})));
  }

  // Account 4000.00 ends February and begins March.
  void AddThreeMonths() {
    const CheckbookMasterRecord first = Item({.number = "0000001", .date = "880215"});
    company.Add(std::vector{
        Line(first, {.account = "1000.00", .debit = "100.00"}),
        Line(first, {.credit = "100.50"}),
        Line(Item({.number = "0000002", .date = "880220"}),
             {.account = "1000.00", .debit = "0.50"}),
        Line(Item({.number = "0000003"}), {.credit = "7.00"}),
        unposted,
        later,
    });
  }

  // The parameter is the last month to print, then P for paper or S for the screen. A run that
  // ends normally stops at the purge question.
  void PrintThroughMarch() {
    station.block.ReportParameters = "0388P";
    station.Start("GLTRAIL");
  }

  // The station must be waiting at the purge question. The first <Enter> agrees to the purge and
  // the second leaves the message. The file is read before either, so lines stored since the
  // report are expected to stay too.
  void ExpectNothingPurged() {
    const std::vector<std::string> lines = company.Images("CBGLDET");
    station.Type("<Enter>");
    EXPECT_THAT(station.Row(25), HasSubstr("Nothing was purged."));
    station.Type("<Enter>");
    EXPECT_EQ(station.Next(), "MENU");
    EXPECT_EQ(company.Images("CBGLDET"), lines);
    EXPECT_FALSE(ScratchFileExists());
  }

  bool ScratchFileExists() const {
    // Data and index are separate files, and either one left behind counts.
    return std::filesystem::exists(station.block.WorkPath + "CBDETTST.DAT") ||
           std::filesystem::exists(station.block.WorkPath + "CBDETTST.IDX");
  }

  // Dated inside the printed months, so only its missing posted flag keeps it off the journal.
  const GlDistributionRecord unposted =
      Line(Item({.flags = "NN ", .date = "880210"}), {.credit = "8.00"});
  // Posted, but dated after March: the opposite case to the one above.
  const GlDistributionRecord later = Line(Item({.date = "880401"}), {.credit = "9.00"});
  TestCompany company;
  Station station{company};
};

// Account 4000.00 is the last of February and the first of March, so a break on the account alone
// would run both months together as 107.50. The grand totals start again with each period, while
// the page numbers go on.
TEST_F(Gltrail, AGroupEndsWithItsPeriod) {
  AddThreeMonths();
  PrintThroughMarch();
  const std::vector<Page> pages = PagesOf(company.PrintJobs().at(0));
  ASSERT_THAT(pages, SizeIs(2));
  EXPECT_EQ(TextOf(pages[0]), R"(
31MAR88  09:30                                         GENERAL LEDGER JOURNAL                                              Page    1
CB                                                          Test Company
                                                  For the accounting period 02-88

               GL Acct.    Date    Description                Bank Acct.  Trans #   Type          Debit        Credit
               --------  --------  -------------------------  ----------  -------  ------- ------------  ------------

               1000.00
                         02/15/88  Item                         1000.00   0000001  Deposit       100.00
                         02/20/88  Item                         1000.00   0000002  Deposit         0.50
                                                                                           ------------  ------------
                                    Totals Account 1000.00                                       100.50          0.00

               4000.00
                         02/15/88  Item                         1000.00   0000001  Deposit                     100.50
                                                                                           ------------  ------------
                                    Totals Account 4000.00                                         0.00        100.50

                                                                                           ============  ============
                                                                          Grand Totals           100.50        100.50
)");
  EXPECT_EQ(TextOf(pages[1]), R"(
31MAR88  09:30                                         GENERAL LEDGER JOURNAL                                              Page    2
CB                                                          Test Company
                                                  For the accounting period 03-88

               GL Acct.    Date    Description                Bank Acct.  Trans #   Type          Debit        Credit
               --------  --------  -------------------------  ----------  -------  ------- ------------  ------------

               4000.00
                         03/15/88  Item                         1000.00   0000003  Deposit                       7.00
                                                                                           ------------  ------------
                                    Totals Account 4000.00                                         0.00          7.00

                                                                                           ============  ============
                                                                          Grand Totals             0.00          7.00
)");
}

TEST_F(Gltrail, AnEmptyJournalIsHeadedWithTheChosenPeriod) {
  // Neither line qualifies, so no line can supply a period for the heading and it has to come from
  // the parameter.
  company.Add(std::vector{unposted, later});
  // On the screen the columns begin at the left edge, fifteen places before those on paper. The
  // column numbers in the next two tests are for this layout.
  EXPECT_EQ(TextOf(RunReport(station, "GLTRAIL", "0388S").at(0)), R"(
31MAR88  09:30                                         GENERAL LEDGER JOURNAL                                              Page    1
CB                                                          Test Company
                                                  For the accounting period 03-88

GL Acct.    Date    Description                Bank Acct.  Trans #   Type          Debit        Credit
--------  --------  -------------------------  ----------  -------  ------- ------------  ------------

                                                                            ============  ============
                                                           Grand Totals             0.00          0.00
)");
}

// A page has room for 51 lines below an account's heading.
TEST_F(Gltrail, TotalsThatGoOverThePageStayUnderTheirOwnPeriod) {
  // The 50 lines leave room for one more, so the totals go over to a second page. By then the
  // program has met a line of March, yet that page must still be headed 02-88.
  AddLines(50, "880215", "4000.00");   // a line of the next period follows
  // These fill a page of 51 and one of 50, and the totals go over once more, which makes five
  // pages in all.
  AddLines(101, "880315", "4000.00");  // the line that ends a screen run follows
  AddLines(1, "880415", "4000.00");

  const std::vector<Page> pages = RunReport(station, "GLTRAIL", "0388S");
  std::vector<std::string> outline;
  for (const Page& page : pages) {
    std::string& summary =
        outline.emplace_back(Join(Slice(page.at(3), 77, 5), ' ', Trim(Slice(page.at(8), 1, 8))));
    for (const std::string& line : page) {
      if (line.find("Totals") != std::string::npos)
        summary += Join(" | ", Trim(Slice(line, 1, 76)), ' ', Trim(Slice(line, 77, 12)));
    }
  }
  EXPECT_THAT(outline, ElementsAre("02-88 4000.00",
                                   "02-88  | Totals Account 4000.00 50.00 | Grand Totals 50.00",
                                   "03-88 4000.00", "03-88 4000.00",
                                   "03-88  | Totals Account 4000.00 101.00 | Grand Totals 101.00"));
}

TEST_F(Gltrail, ItsTotalsAreThoseThatThePostingSentToTheGeneralLedger) {
  company.Add(BankAccount());
  for (int number = 1; number <= 60; ++number) {
    // The amounts run from 10.01 to 600.60 and are all different, so a line under the wrong month
    // or account shows up in a sum.
    const std::string amount = Money::FromCents(1001 * number).Text();
    // Spreads the items over January to April: number 1 falls in February, number 3 in April and
    // number 4 in January.
    const std::string date = Join("88", ZeroFilled(number % 4 + 1, 2), "15");
    const CheckbookMasterRecord item =
        Item({.number = ZeroFilled(number, 7), .flags = "NN ", .date = date, .amount = amount});
    company.Add(item);
    company.Add(std::vector{
        Line(item, {.line = "000", .account = "1000.00", .debit = amount}),
        Line(item, {.account = number % 3 == 0 ? "4000.00" : "4100.00", .credit = amount})});
  }
  station.SelectAccount();
  station.block.RunParameter = "10";
  // Posting through March leaves the April items unposted.
  station.block.ReportParameters = AccountParameters("033188");
  station.Start("DWLEDGR");

  std::vector<std::string> sent;
  for (const GlPostingSummaryRecord& summary : company.All<GlPostingSummaryRecord>()) {
    sent.push_back(Join(summary.AccountingPeriod(), summary.GlAccount(),
                        Money::Parse(summary.DebitTotal()).RightJustified(),
                        Money::Parse(summary.CreditTotal()).RightJustified()));
  }
  std::vector<std::string> printed;
  // The journal is asked for through December, so the April lines can be missing only because they
  // are not posted.
  for (const Page& page : RunReport(station, "GLTRAIL", "1288S")) {
    // Turns the heading's 02-88 into 8802, the form in which the posting summary keeps its period.
    const std::string period = Join(Slice(page.at(3), 80, 2), Slice(page.at(3), 77, 2));
    for (const std::string& line : page) {
      if (Slice(line, 22, 14) != "Totals Account") continue;
      printed.push_back(Join(period, Slice(line, 37, 7), Slice(line, 77, 12), Slice(line, 91, 12)));
    }
  }
  // Three posted months with three accounts each. The count also keeps the comparison below from
  // passing with two empty lists.
  EXPECT_THAT(sent, SizeIs(9));
  EXPECT_THAT(printed, testing::UnorderedElementsAreArray(sent));
}

TEST_F(Gltrail, ATerminatedJournalSaysSoOnItsLastLineAndPurgesNothing) {
  AddThreeMonths();
  // Has to be arranged before the report starts. The key comes after the first line, so the grand
  // total has only that line's 100.00.
  TypeWhilePrinting(station, "<Esc>", 1);
  PrintThroughMarch();
  EXPECT_THAT(company.PrintJobs().at(0),
              ContainsRegex("Grand Totals +100.00 +0.00\n\\*+  PRINTING TERMINATED[^\n]*\f\n$"));
  // No key is typed after the report, so reaching the menu shows that the purge question was not
  // asked.
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(Gltrail, ThePurgeKeepsExactlyTheLinesThatWereNotPrinted) {
  AddThreeMonths();
  PrintThroughMarch();
  EXPECT_THAT(station.Row(25),
              HasSubstr("Press <Enter> to purge the file.  Press <Esc> to abort."));
  station.Type("<Esc>");
  // Declining the purge keeps all six lines and still clears away the copy.
  EXPECT_THAT(company.Images("CBGLDET"), SizeIs(6));
  EXPECT_FALSE(ScratchFileExists());

  RunReport(station, "GLTRAIL", "0388S");  // leaves a scratch file behind
  // This run must begin its copy afresh. If it added to the one left behind, both kept lines would
  // come back twice.
  PrintThroughMarch();
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "MENU");
  EXPECT_THAT(company.All<GlDistributionRecord>(), ElementsAre(unposted, later));
  EXPECT_FALSE(ScratchFileExists());

  company.Add(unposted);  // the new file takes equal keys, as the old one did
  EXPECT_THAT(company.Images("CBGLDET"), SizeIs(3));
}

TEST_F(Gltrail, NothingIsPurgedWhenALineWasStoredDuringTheReport) {
  AddThreeMonths();
  // Holds the report after four lines, so that a line can be stored while it is still running; the
  // second <F10> lets it go on.
  TypeWhilePrinting(station, "<F10>", 4);
  PrintThroughMarch();
  // January comes before the February lines already printed, so the report has passed the place
  // where this line belongs.
  AddLines(1, "880115", "4000.00");
  station.Type("<F10>");
  EXPECT_EQ(station.Row(25),
            " The books changed while this report was made: print it again.  Press <Enter>.");
  // The notice takes an <Enter> of its own; the purge question comes after it.
  station.Type("<Enter>");
  ExpectNothingPurged();
}

TEST_F(Gltrail, NothingIsPurgedWhenALineWasStoredAfterTheReport) {
  AddThreeMonths();
  PrintThroughMarch();
  // The copy was finished before this line came, so putting it in place of the file would lose the
  // line.
  company.Add(unposted);
  ExpectNothingPurged();
}

TEST_F(Gltrail, NothingIsPurgedWhileAnotherStationHasTheFileOpen) {
  AddThreeMonths();
  PrintThroughMarch();
  Station other{company, 2};
  // Stops the other station's report before its first line, so it still has the ledger file open
  // when the purge is tried.
  TypeWhilePrinting(other, "<F10>", 0);
  RunReport(other, "GLTRAIL", "0388S");
  ExpectNothingPurged();
}

TEST_F(Gltrail, NothingIsPurgedWhenTheCopyHasGone) {
  AddThreeMonths();
  PrintThroughMarch();
  // Only the data file is taken away. The index is still there, and the helper expects that to be
  // cleared up as well.
  std::filesystem::remove(station.block.WorkPath + "CBDETTST.DAT");
  ExpectNothingPurged();
}

TEST_F(Gltrail, NoPurgeIsOfferedWhenALineCouldNotBeCopied) {
  AddThreeMonths();
  // Returning true keeps the request from the file, so every insert by this station fails while
  // reads and other requests go through as usual.
  station.intercept = [](FileRequest& request) {
    if (request.FileOp == OpInsert) request.FileStatus = StatusDuplicateKey;
    return request.FileOp == OpInsert;
  };
  PrintThroughMarch();
  EXPECT_THAT(station.Text(), HasSubstr("Error 98"));
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "MENU");
  // The failed copy ends the run before a print job exists, and the ledger file keeps its six
  // lines.
  EXPECT_THAT(company.PrintJobs(), IsEmpty());
  EXPECT_THAT(company.Images("CBGLDET"), SizeIs(6));
}

}  // namespace
}  // namespace checkbook
