/*
 * Checks CSHTOT, which prints a block for each bank account with its opening balance, increases,
 * decreases and ending total. The fixture's items differ in date, effective date and flags, so the
 * total shows which of them were counted. The tests compare whole pages, the totals of the detail
 * report CSHALL, the page break, and a report stopped by <Esc>.
 */
#include <gmock/gmock.h>

#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::SizeIs;

class Cshtot : public testing::Test {
 protected:
  Cshtot() {
    // Stored with 1010.00 first, while the report has to begin with 1000.00.
    company.Add(std::vector{BankAccount({.account = "1010.00", .name = "Payroll"}), BankAccount()});
    company.Add(std::vector{
        Item({.number = "0000001", .effective_date = "880402"}),
        Item({.number = "0000002", .flags = "NYY"}),
        Item({.number = "0000003", .flags = "NN "}),
        Item({.number = "0000004", .date = "880401", .amount = "3.00"}),
        Item({.kind = "WR", .flags = "YNY", .amount = "1140.10"}),
    });
  }

  TestCompany company;
  Station station{company};
};

TEST_F(Cshtot, PrintsABlockForEveryAccount) {
  EXPECT_EQ(TextOf(RunReport(station, "CSHTOT", "033188TS").at(0)), R"(
31MAR88  09:30             SUMMARY CASH ACCOUNT TOTAL                  Page    1
CB                                Test Company
              Based on deposit transaction dates through 03/31/88


Cash Account 1000.00 Operating account 12-345-678
     Beginning Checkbook Balance as reconciled on 02/29/88              1000.00
     Plus total increase to cash                                         100.00
     Less total decrease to cash                                        1140.10
                                                                   ------------
     Ending total cash account 1000.00                                    40.10-
                                                                   ============

Cash Account 1010.00 Payroll 12-345-678
     Beginning Checkbook Balance as reconciled on 02/29/88              1000.00
     Plus total increase to cash                                           0.00
     Less total decrease to cash                                           0.00
                                                                   ------------
     Ending total cash account 1010.00                                  1000.00
                                                                   ============
)");
}

TEST_F(Cshtot, AgreesWithTheDetailReport) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"033188TS", " 40.10-"}, {"033188ES", " 140.10-"}, {"      ES", " 37.10-"}};
  // The letter after the date chooses which date counts. With T, item 1 counts: 1000.00 + 100.00 -
  // 1140.10 is -40.10. With E its effective date of 04/02 is too late: -140.10. Without a date
  // item 4 counts too: -37.10. Items 2 and 3 are left out each time because of their flags.
  for (const auto& [options, total] : cases) {
    EXPECT_THAT(RunReport(station, "CSHTOT", options).at(0).at(11), EndsWith(total));
    const Page detail = RunReport(station, "CSHALL", AccountParameters(options)).at(0);
    EXPECT_THAT(detail.at(detail.size() - 2), EndsWith(total));
  }
}

TEST_F(Cshtot, SixBlocksFillAPage) {
  for (const std::string_view account : {"1020.00", "1030.00", "1040.00", "1050.00", "1060.00"}) {
    company.Add(BankAccount({.account = account}));
  }
  // A page opens with five lines and each block takes eight: six blocks make 53 lines, and the
  // seventh account makes 5 + 8 = 13.
  EXPECT_THAT(RunReport(station, "CSHTOT", "033188TS"), ElementsAre(SizeIs(53), SizeIs(13)));
}

TEST_F(Cshtot, EscCompletesTheBlockAndBeginsNoOther) {
  TypeWhilePrinting(station, "<Esc>", 1);
  const Page page = RunReport(station, "CSHTOT", "033188TS").at(0);
  ASSERT_THAT(page, SizeIs(14));
  // The reading stops within the block, so its total holds the deposit of 100.00 but not the later
  // check of 1140.10.
  EXPECT_THAT(page[11], EndsWith(" 1100.00"));
  EXPECT_THAT(page[13], HasSubstr("TERMINATED"));
}

}  // namespace
}  // namespace checkbook
