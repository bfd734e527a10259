/*
 * Runs the DWPRINT posting report through a test station and checks which checkbook items it lists
 * and where its pages break. The fixture puts one bank account on file, each test adds items and
 * their ledger lines to the company, and RunReport then returns the finished pages as lines of
 * text.
 */
#include <gmock/gmock.h>

#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class Dwprint : public testing::Test {
 protected:
  Dwprint() { company.Add(BankAccount()); }

  void AddEntry(std::string_view number, int lines) {
    const CheckbookMasterRecord item = Item({.number = number, .flags = "NN "});
    company.Add(item);
    std::vector<GlDistributionRecord> distribution;
    for (int line = 0; line < lines; ++line) {
      distribution.push_back(Line(item, {.line = ZeroFilled(line, 3), .debit = "0.10"}));
    }
    company.Add(distribution);
  }

  // The station is built from the company, so the company has to stay declared before it.
  TestCompany company;
  Station station{company};
};

TEST_F(Dwprint, ListsTheUnpostedItemsWithTheirOwnUnpostedLines) {
  const CheckbookMasterRecord deposit = Item({.flags = "NN ", .date = "880331"});
  const CheckbookMasterRecord later = Item({.number = "0001002", .flags = "NN ", .date = "880401"});
  // Of these, only the deposit and the WC item belong on the report. 0001002 is dated after the
  // posting date, 0001003 is already posted, and the last item is of another cash account.
  company.Add(std::vector{deposit, later, Item({.number = "0001003"}),
                          Item({.kind = "WC", .flags = "NN "}),
                          Item({.account = "1010.00", .flags = "NN "})});
  // The second leftover has the deposit's date too, so only its posted state keeps its 2.00 out.
  // The deposit's lines are stored as 002, 001, 000 and must come out by line number; the credits
  // make 120.50 - 20.50 = 100.00.
  company.Add(std::vector{
      // Left by reconciled items that had the deposit's number.
      Line(Item({.date = "880115"}), {.credit = "1.00"}),
      Line(Item({.date = "880331"}), {.credit = "2.00"}),

      Line(deposit, {.line = "002", .account = "4100.00", .credit = "-20.50"}),
      Line(deposit, {.line = "001", .credit = "120.50"}),
      Line(deposit, {.line = "000", .account = "1000.00", .debit = "100.00"}),
      Line(later, {.credit = "3.00"}),
  });

  EXPECT_EQ(TextOf(RunReport(station, "DWPRINT", AccountParameters("033188 S")).at(0)), R"(
31MAR88  09:30       MISCELLANEOUS DEPOSITS AND WITHDRAWALS            Page    1
CB                                Test Company
                    Posting as of transaction date 03/31/88
               Cash Account 1000.00 Operating account 12-345-678

           Type     Trans. No.
Date       GL Acct. Desc.                            Debit         Credit
________   ________ _________________________  ____________  ____________
03/31/88   Deposit  0001001
           1000.00  Item                             100.00          0.00
           4000.00  Item                               0.00        120.50
           4100.00  Item                               0.00         20.50-
                                               ------------  ------------
           Total                                     100.00        100.00

03/15/88   Unknown  0001001
                                               ------------  ------------
           Total                                       0.00          0.00

)");
}

TEST_F(Dwprint, APageThatBeginsInsideAnItemRepeatsItsLine) {
  AddEntry("0000001", 42);  // ends on line 55, too low for another item to begin
  AddEntry("0000002", 51);  // its last line goes over
  AddEntry("0000003", 43);  // its total goes over

  const std::vector<Page> pages = RunReport(station, "DWPRINT", AccountParameters("       S"));
  ASSERT_THAT(pages, ElementsAre(SizeIs(55), SizeIs(60), SizeIs(58), SizeIs(13)));
  EXPECT_THAT(pages[1][3], HasSubstr("date TODAY"));
  EXPECT_EQ(pages[2][9], "03/15/88   Deposit  0000002");
  EXPECT_THAT(pages[2][12], testing::ContainsRegex("Total +5.10 +0.00"));
  EXPECT_EQ(pages[3][9], "03/15/88   Deposit  0000003");
}

}  // namespace
}  // namespace checkbook
