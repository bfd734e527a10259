/*
 * Runs the REGISTR report over history records and compares its pages with the expected text. One
 * test checks the selection, order and balance on a single page, the other the page breaks and
 * very large totals.
 */
#include <gmock/gmock.h>

#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::SizeIs;

class Registr : public testing::Test {
 protected:
  // The checkbook balance differs from the opening balance of the history, so a register that
  // started from the wrong one would not show 1000.00.
  Registr() { company.Add(BankAccount({.checkbook_balance = "5.00"})); }

  TestCompany company;
  Station station{company};
};

TEST_F(Registr, ListsTheHistoryThroughItsDate) {
  HistoryRecord mirror = HistoryOf(Item({.kind = "DT", .number = "T000001", .date = "880331"}));
  StoreAmount(mirror.Amount(), "500.00", Justify::Left);
  // Added out of date order, while the report lists 03/10 before 03/31. The item of 04/01 lies
  // past the report's date and the last belongs to another account, so neither counts: 1000.00 +
  // 500.00 - 40.10 gives 1459.90.
  company.Add(std::vector{
      mirror,
      HistoryOf(Item({.kind = "WC", .number = "0000002", .date = "880310", .amount = "40.10"})),
      HistoryOf(Item({.date = "880401"})), HistoryOf(Item({.account = "1010.00"}))});

  station.block.ReportParameters = AccountParameters("033188P");
  station.Start("REGISTR");
  EXPECT_EQ(TextOf(PagesOf(company.PrintJobs().at(0)).at(0)), R"(
31MAR88  09:30                                             CHECK REGISTER                                                  Page    1
CB                                                          Test Company
                                                               Through 03/31/88
                                         Cash Account 1000.00 Operating account 12-345-678

                                                        Check or  Trans
                     Date    Description                Trans #   Type       Deposits   Withdrawals       Balance
                   --------  -------------------------  -------  ------- ------------  ------------  ------------
                   02/29/88  Beginning Balance                                                            1000.00
                   03/10/88  Item                       0000002  Cancel                       40.10
                   03/31/88  Item                       T000001  Trans         500.00
                   03/31/88  Ending Balance                                                               1459.90
                                                                         ------------  ------------
                             Totals                                            500.00         40.10
                                                                         ============  ============  ============
)");
}

TEST_F(Registr, CarriesExactTotalsOverThePagesHoweverWideTheyGrow) {
  // 98 times 999999999.99 is 97999999999.02. Less the opening 1000.00, that leaves 97999998999.02
  // overdrawn, printed with the minus behind it.
  company.Add(std::vector(98, HistoryOf(Item({.kind = "WR", .amount = "999999999.99"}))));

  // The six blanks stand for no closing date, and the report then ends with TODAY.
  const std::vector<Page> pages = RunReport(station, "REGISTR", AccountParameters("      S"));
  ASSERT_THAT(pages, ElementsAre(SizeIs(60), SizeIs(57), SizeIs(13)));
  EXPECT_THAT(pages[1][9], ContainsRegex("^03/15/88  Item"));
  EXPECT_THAT(pages[2][9], ContainsRegex("^TODAY     Ending Balance +97999998999.02-$"));
}

}  // namespace
}  // namespace checkbook
