/*
 * Checks how PRINTRUN turns a run parameter into the hand-over for a report: the options program
 * comes next, with the report named as its successor, or the account choice comes first if no
 * account is selected.
 */
#include <gmock/gmock.h>

#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

class Printrun : public testing::Test {
 protected:
  Printrun() { company.Add(std::vector{BankAccount({.account = "0900.00"}), BankAccount()}); }

  TestCompany company;
  Station station{company};
  HandOverBlock& block = station.block;
};

TEST_F(Printrun, AsksForTheOptionsOfTheSelectedAccountsReport) {
  const std::string heading =
      Fit("   GL Acct #1000.00  Operating account               Bank # 12-345-678", 83);
  const struct {
    std::string_view run_parameter, report, basis;
    int first_code;
  } cases[] = {{"1", "CSHALL", "T", 1}, {"5", "REGISTR", "", 2}};

  // The second record, so a heading taken from the first account would show.
  station.SelectAccount(2);
  for (const auto& test : cases) {
    // Set in each round, because PRINTRUN leaves a 2 here.
    block.RunParameter = test.run_parameter;
    station.Start("PRINTRUN");
    EXPECT_EQ(station.Next(), "KVOROPTS");
    EXPECT_EQ(block.ReportParameters, Join("\xFF\xFF", heading, test.basis));
    EXPECT_EQ(block.ProgramName, test.report);
    EXPECT_EQ(block.NextProgram, test.report);
    EXPECT_EQ(block.RunParameter, "2");
    EXPECT_EQ(block.SystemSettings.Get(SystemRecord::OptionsCode1), test.first_code);
    EXPECT_EQ(block.SystemSettings.Get(SystemRecord::OptionsCode2), 1);
  }
}

TEST_F(Printrun, HasAnAccountPickedFirst) {
  block.RunParameter = "1";
  station.Start("PRINTRUN");
  EXPECT_EQ(station.Next(), "BANKPIK");
  // PRINTRUN is named as successor and its parameter kept, so the report asked for is still known
  // after the choice.
  EXPECT_EQ(block.NextProgram, "PRINTRUN");
  EXPECT_EQ(block.RunParameter, "1");
}

}  // namespace
}  // namespace checkbook
