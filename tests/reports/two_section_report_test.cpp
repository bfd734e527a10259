#include <gmock/gmock.h>

#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class TwoSections : public testing::Test {
 protected:
  TwoSections() {
    company.Add(BankAccount({.statement_balance = "1200.00"}));
    // Items of the accounts just below and above 1000.00, so a report that starts too early or
    // reads too far would show them or add them in.
    company.Add(
        std::vector{Item({.account = "0999.00", .flags = "YNY"}), Item({.account = "1010.00"})});
  }

  // Every reason to list an item, and every reason to leave one out.
  void AddAMonth() {
    // Items 0000004 and 0000008 have a blank last flag and appear in none of the three reports.
    // 0000003 and 0000007 are dated after 31 March, while 0000002 falls on that day and still
    // counts. 0000001 and 0000005 have Y in the first flag and go to SETTLIST; 0000002 and 0000006
    // have N and go to PROOFRPT. CSHALL takes 0000001, 0000002 and 0000005 but leaves out 0000006,
    // whose second flag is Y.
    company.Add(std::vector{
        Item({.number = "0000001", .flags = "YNY", .effective_date = "880402"}),
        Item({.kind = "DA", .number = "0000002", .date = "880331", .amount = "20.00"}),
        Item({.number = "0000003", .flags = "YNY", .date = "880401"}),
        Item({.number = "0000004", .flags = "YN "}),
        Item({.kind = "WR", .number = "0000005", .flags = "YNY", .amount = "40.10"}),
        Item({.kind = "WB",
              .number = "0000006",
              .flags = "NYY",
              .date = "880210",
              .amount = "200.00"}),
        Item({.kind = "WR", .number = "0000007", .date = "880405"}),
        Item({.kind = "WW", .number = "0000008", .flags = "NN "}),
    });
  }

  std::vector<Page> InReconciliation(std::string_view report) {
    // State 3 stands for a running reconciliation. The parameters then carry the closing date and
    // the bank's ending balance of 1260.00.
    station.block.ReportState = "3";
    return RunReport(station, report, AccountParameters("033188     1260.00S"));
  }

  TestCompany company;
  Station station{company};
};

TEST_F(TwoSections, ClearedItems) {
  AddAMonth();
  // 1200.00 + 100.00 - 40.10 gives 1259.90. Less the bank's 1260.00 that is -0.10, printed with
  // the sign behind the figure.
  EXPECT_EQ(TextOf(InReconciliation("SETTLIST").at(0)), R"(
31MAR88  09:30          CLEARED DEPOSITS AND WITHDRAWALS               Page    1
CB                                Test Company
                    Checkbook Reconciliation as of 03/31/88
               Cash Account 1000.00 Operating account 12-345-678

Beginning bank statement balance as reconciled on 02/29/88              1200.00

Plus cleared deposits and reciepts:
                                     Check or  Trans
  Date    Description                Trans #   Type          Amount
--------  -------------------------  -------  -------  ------------
03/15/88  Item                       0000001  Deposit        100.00
                                                       ------------
          Total increase to cash                                         100.00
                                                                    -----------
                                                                        1300.00
Less cancelled checks and withdrawals:
                                     Check or  Trans
  Date    Description                Trans #   Type          Amount
--------  -------------------------  -------  -------  ------------
03/15/88  Item                       0000005  AP Chk          40.10
                                                       ------------
          Total decrease to cash                                          40.10
                                                                    -----------
Ending balance per checkbook cleared deposit and withdrawals            1259.90
Ending balance per bank statement                                       1260.00
                                                                    -----------
Difference *                                                               0.10-
                                                                    ===========
  * The difference must equal zero to be reconciled.
)");
}

TEST_F(TwoSections, BankReconciliation) {
  AddAMonth();
  // 1260.00 + 20.00 - 200.00 gives 1080.00, which is 80.00 above the last checkbook total of
  // 1000.00. The check of 10 February counts although it is older than the last reconciliation,
  // because it is still outstanding.
  EXPECT_EQ(TextOf(InReconciliation("PROOFRPT").at(0)), R"(
31MAR88  09:30                BANK RECONCILIATION                      Page    1
CB                                Test Company
                    Checkbook Reconciliation as of 03/31/88
               Cash Account 1000.00 Operating account 12-345-678

Ending balance per bank statement                                       1260.00

Plus deposits in transit:
                                     Check or  Trans
  Date    Description                Trans #   Type         Amount
--------  -------------------------  -------  -------  ------------
03/31/88  Item                       0000002  AR Dep          20.00
                                                       ------------
          Total deposits in transit                                       20.00
                                                                    -----------
                                                                        1280.00
Less checks and withdrawals outstanding:
                                     Check or  Trans
  Date    Description                Trans #   Type         Amount
--------  -------------------------  -------  -------  ------------
02/10/88  Item                       0000006  Begin          200.00
                                                       ------------
          Total checks outstanding                                       200.00
                                                                    -----------
Adjusted Bank Statement Balance                                         1080.00
Ending Checkbook Cash Account Total as of 02/29/88                      1000.00
                                                                    -----------
Checkbook Activity                                                        80.00
                                                                    ===========
)");
}

TEST_F(TwoSections, DetailCashAccountTotal) {
  AddAMonth();
  // 1000.00 + 120.00 - 40.10 gives 1079.90. Deposit 0000001 is in by its transaction date of 15
  // March, although its effective date is 2 April.
  EXPECT_EQ(TextOf(InReconciliation("CSHALL").at(0)), R"(
31MAR88  09:30             DETAIL CASH ACCOUNT TOTAL                   Page    1
CB                                Test Company
                    Checkbook Reconciliation as of 03/31/88
               Cash Account 1000.00 Operating account 12-345-678

Beginning Checkbook Balance as reconciled on 02/29/88                   1000.00

Increases to cash based on deposit transaction date:
                                     Check or  Trans
  Date    Description                Trans #   Type         Amount
--------  -------------------------  -------  -------  ------------
03/15/88  Item                       0000001  Deposit        100.00
03/31/88  Item                       0000002  AR Dep          20.00
                                                        -----------
          Total increase to cash                                         120.00
                                                                    -----------
                                                                        1120.00
Decreases to cash:
                                     Check or  Trans
  Date    Description                Trans #   Type         Amount
--------  -------------------------  -------  -------  ------------
03/15/88  Item                       0000005  AP Chk          40.10
                                                        -----------
          Total decrease to cash                                          40.10
                                                                    -----------
Ending Checkbook Cash Account Total as of 03/31/88                      1079.90
                                                                    ===========
)");
}

TEST_F(TwoSections, EffectiveDatesSelectAndOrderTheItems) {
  AddAMonth();
  // The E selects by effective date up to 1 April. That drops 0000001, effective on 2 April, and
  // leaves 0000002 and 0000003 with the rule right behind them.
  Page page = RunReport(station, "CSHALL", AccountParameters("040188ES")).at(0);
  EXPECT_EQ(page.at(8), "Increases to cash based on deposit effective date:");
  EXPECT_THAT(TextOf(page, 13, 15), ContainsRegex("^03/31/88.*\n04/01/88.*\n +-+\n$"));

  // A blank date sets no limit, so 0000001 is back. It comes third, since the order follows the
  // effective dates and not the numbers.
  page = RunReport(station, "CSHALL", AccountParameters("      ES")).at(0);
  EXPECT_THAT(page.at(3), HasSubstr("as of TODAY"));
  EXPECT_THAT(page.at(14), ContainsRegex("^04/02/88.*0000001"));
}

TEST_F(TwoSections, AnUnknownAccountHasBothSectionsAndZeroBalances) {
  // Account 1005.00 lies between 1000.00 and 1010.00, so the next item in order belongs to another
  // account and must not slip into the empty sections.
  const Page page =
      RunReport(station, "CSHALL", AccountParameters("033188TS", {.account = "1005.00"})).at(0);
  EXPECT_THAT(page.at(4), HasSubstr("Cash Account 1005.00 *** Not in file ***"));
  EXPECT_EQ(page.at(16), "Decreases to cash:");
  EXPECT_THAT(page.at(23), ContainsRegex("^Ending Checkbook.* 0.00$"));
}

// Page 1 has room for 48 items, and the others for 50.
TEST(TwoSectionPages, BlocksStayWholeUnderTheHeadingOfTheirSection) {
  constexpr std::string_view Deposits = "Plus deposits in transit:";
  constexpr std::string_view Checks = "Less checks and withdrawals outstanding:";
  // The total of the deposits stays together with the second heading and the first check. After 44
  // deposits that block no longer fits, so page 1 ends at 12 + 44 = 56 lines. After 43 it is still
  // set there and runs to 12 + 43 + 4 + 4 + 1 = 64.
  const struct {
    int deposits, checks;
    std::size_t first_page_lines;
    std::string_view section, first_line;  // of page 2
  } cases[] = {
      {49, 1, 60, Deposits, "0000049  Deposit"},
      {44, 1, 56, Deposits, " ------------"},  // no room for the total and the first check
      {43, 2, 64, Checks, "0000002  AP Chk"},  // the second heading overhangs
      {1, 40, 60, Checks, "0000040  AP Chk"},
      {1, 31, 52, Checks, " ------------"},  // no room for the closing block
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.deposits + test.checks);
    TestCompany company;
    company.Add(BankAccount());
    company.Add(NumberedItems(test.deposits));
    company.Add(NumberedItems(test.checks, {.kind = "WR", .amount = "0.10"}));
    Station station{company};

    const std::vector<Page> pages =
        RunReport(station, "PROOFRPT", AccountParameters("033188     1000.00S"));
    // Exactly two pages are asked for, and the test stops here otherwise, because the checks below
    // index the second one.
    ASSERT_THAT(pages, ElementsAre(SizeIs(test.first_page_lines), testing::_));
    // A page that continues a section repeats its heading, so the first item or rule stands four
    // lines below it.
    EXPECT_EQ(pages[1].at(6), test.section);
    EXPECT_THAT(pages[1].at(10), HasSubstr(test.first_line));
    // Deposits are 100.00 and checks 0.10 each. The bank balance in the parameters equals the
    // checkbook balance of 1000.00, so the two cancel out and the items alone remain: 49 deposits
    // and 1 check give 4899.90.
    const Money activity = Money::FromCents(10000 * test.deposits - 10 * test.checks);
    EXPECT_THAT(TextOf(pages[1]), ContainsRegex("Checkbook Activity +" + activity.Text() + "\n"));
  }
}

}  // namespace
}  // namespace checkbook
