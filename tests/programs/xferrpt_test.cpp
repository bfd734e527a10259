/*
 * Runs the XFERRPT report over post records, both printed and on the screen. The tests cover the
 * grouping by account, the totals, an empty file, page breaks within a group, and the warning that
 * decides between going on to XFERSIN and returning to the menu.
 */
#include <gmock/gmock.h>

#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class Xferrpt : public testing::Test {
 protected:
  Xferrpt() {
    company.Add(BankAccount());
    station.block.ReportParameters = "P";
  }

  TestCompany company;
  Station station{company};
};

TEST_F(Xferrpt, GroupsThePostRecordsByAccount) {
  // Added with the unknown account first and the check before the deposit, while the report sorts
  // by account and puts the DA record before the WR one. Account 1020.00 has no bank record, but
  // is still listed and totalled.
  std::vector records{PostRecord({.account = "1020.00", .kind = "WC", .amount = "7.25"}),
                      PostRecord({.kind = "WR"}), PostRecord({.kind = "DA"})};
  records[1].Amount() = "40.00";  // a delivery may hold it left-justified
  company.Add(records);
  station.Start("XFERRPT");
  EXPECT_EQ(TextOf(PagesOf(company.PrintJobs().at(0)).at(0)), R"(
31MAR88  09:30                        TRANSFERS FROM ACCOUNTS RECEIVABLE AND ACCOUNTS PAYABLE                              Page    1
CB                                                          Test Company

                    Bank Acct.    Date    Description                Trans #   Type       Deposits   Withdrawals
                    ----------  --------  -------------------------  -------  ------- ------------  ------------

                    1000.00               Operating account
                                03/15/88  Item                       0001001  AR Dep        100.00
                                03/15/88  Item                       0001001  AP Chk                       40.00
                                                                                       ------------  ------------
                                           Totals Account 1000.00                           100.00         40.00

                    1020.00               * NOT A BANK ACCOUNT
                                03/15/88  Item                       0001001  Unknown                       7.25
                                                                                       ------------  ------------
                                           Totals Account 1020.00                             0.00          7.25
            *  This account number does not exist in the bank account file, this activity will be lost during posting.

)");
}

TEST_F(Xferrpt, SaysSoWhenThereIsNothingToTakeIn) {
  // Even without records the totals lines appear, with no account and no amounts. The 8 leaves out
  // the lines of the page heading.
  EXPECT_EQ(
      TextOf(RunReport(station, "XFERRPT", "S").at(0), 8),
      R"(                                                                   ------------  ------------
                       Totals Account

*** There are no records to print ***
)");
}

TEST_F(Xferrpt, WarnsOfUnknownAccountsBeforeTheirRecordsAreLost) {
  // Two records of one unknown account: the warning counts accounts, not records, and so says 1.
  company.Add(std::vector{PostRecord(), PostRecord({.account = "1020.00"}),
                          PostRecord({.account = "1020.00"})});
  // The report leaves the post records in place, so the second round meets the same warning and
  // can try the other key.
  for (const auto& [key, next] : {std::pair{"<Esc>", "MENU"}, std::pair{"<Enter>", "XFERSIN"}}) {
    station.Start("XFERRPT");
    station.Type("ny");  // a second print does not count them again
    EXPECT_EQ(station.Row(10),
              "              1  Bad accounts have been detected in your post file.");
    EXPECT_THAT(station.Row(25),
                HasSubstr("Press <Enter> to continue posting.  Press <Esc> to abort."));
    station.Type(key);
    EXPECT_EQ(station.Next(), next);
  }
}

TEST_F(Xferrpt, OnlyAPageThatContinuesAGroupRepeatsItsLine) {
  company.Add(std::vector(102, PostRecord()));  // the totals miss page 2 by one line
  company.Add(PostRecord({.account = "1020.00"}));

  const std::vector<Page> pages = RunReport(station, "XFERRPT", "S");
  ASSERT_THAT(pages, ElementsAre(SizeIs(60), SizeIs(58), SizeIs(16)));
  // Page 2 goes on with items of the group, so the account's line is repeated above them.
  EXPECT_EQ(pages[1][7], "1000.00               Operating account");
  // Only the totals are left for page 3, and they follow without that line. 102 deposits of 100.00
  // make 10200.00.
  EXPECT_THAT(pages[2][8], testing::ContainsRegex("Totals Account 1000.00 +10200.00 +0.00"));
}

}  // namespace
}  // namespace checkbook
