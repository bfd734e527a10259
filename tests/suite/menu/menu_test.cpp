/*
 * Starts the menu on a test station and checks which program it hands over to and what it leaves
 * in the shared block. Tests prepare the block or the company's files, call Start, type a key and
 * read Next. Some start the menu again to see what it remembers from one run to the next or
 * notices about an account that has changed. SelectAccount stands in for the pick, which isn't run
 * here.
 */
#include "suite/menu/menu.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::HasSubstr;

class MenuTest : public testing::Test {
 protected:
  MenuTest() {
    company.Add(BankAccount());
    company.Add(payroll);
  }

  // Initialized before the constructor's body, which adds it as the second account. Later tests
  // use the same record to delete it.
  const BankControlRecord payroll =
      BankAccount({.account = "1010.00", .name = "Payroll", .initial_mode = true});
  TestCompany company;
  Station station{company};
  HandOverBlock& block = station.block;
};

TEST_F(MenuTest, StartsEachEntryWithoutTheLeftoversOfAnAbandonedRun) {
  // The account is 1 unless a row says otherwise; OPNITEMS needs the second, which is in initial
  // mode.
  const struct {
    const char *keys, *started, *run_parameter, *report;
    int account = 1;
  } cases[] = {
      {"b", "BANKDEF", "0", ""},         {"S", "BANKPIK", "0", ""},
      {"i", "OPNITEMS", "0", "", 2},     {"e", "DWENTRY", "0", ""},
      {"p", "DWLEDGR", "0", ""},         {"a", "XFERSIN", "0", ""},
      {"r", "FINALIZE", "0", ""},        {"d", "PRINTRUN", "1", ""},
      {"t", "KVOROPTS", "0", "CSHTOT"},  {"c", "PRINTRUN", "0", ""},
      {"g", "KVOROPTS", "0", "GLTRAIL"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.keys);
    station.SelectAccount(each.account);
    // Leftovers as a posting that was broken off could leave them. Handed on, they could make the
    // next program take up a step that nobody asked for, so the checks below want them gone.
    block.RunParameter = "10";
    block.NextProgram = "DWLEDGR";
    block.ReportState = "INIT";
    block.ReportParameters = "left over";
    block.SystemSettings.BalancedFlag() = "Y";
    station.Start("MENU");
    station.Type(each.keys);

    EXPECT_EQ(station.Next(), each.started);
    EXPECT_EQ(block.RunParameter, each.run_parameter);
    EXPECT_EQ(block.NextProgram, each.report);
    // The options screen runs on behalf of a report, so the block names the report; otherwise it
    // names the program that was started.
    EXPECT_EQ(block.ProgramName, block.NextProgram.empty() ? each.started : each.report);
    EXPECT_EQ(block.ReportState + block.ReportParameters, "");
    EXPECT_EQ(block.SystemSettings.BalancedFlag(), " ");
  }
}

TEST_F(MenuTest, KeepsItsPlaceAcrossAHandOverAndEndsOnEsc) {
  station.Start("MENU");
  station.Type("<Up><Down*5><Enter>");
  EXPECT_EQ(station.Next(), "DWLEDGR");
  EXPECT_EQ(block.ScreenTitle, "POST ITEMS");

  // Takes back the return entry, as on coming back from the program. Enter alone then starts the
  // same choice again.
  DropLastReturnEntry(block);
  station.Start("MENU");
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "DWLEDGR");

  station.Start("MENU");
  station.Type("x<F1><Esc>");
  // One beep each for "x" and F1, which mean nothing here.
  EXPECT_EQ(station.TakeBeeps(), 2);
  EXPECT_EQ(station.Next(), "");
  EXPECT_FALSE(station.End().failed);
}

TEST_F(MenuTest, GoesOnAfterAPickUnlessItWasCancelledOrTheModeIsWrong) {
  station.Start("MENU");
  station.Type("r");
  EXPECT_EQ(station.Next(), "BANKPIK");

  // Still without an account, as after a cancelled pick: the menu says so and waits instead of
  // going on to the report.
  station.Start("MENU");
  EXPECT_THAT(station.Text(), HasSubstr("No bank account is selected"));
  station.Type("r");

  station.SelectAccount(2, "I");
  station.Start("MENU");
  EXPECT_THAT(station.Text(), HasSubstr("This account is in initial mode"));

  station.SelectAccount(0);
  station.Type("r");
  station.SelectAccount(1);
  // No key is typed after this start. The "r" from before the pick is carried out now that an
  // account fits it.
  station.Start("MENU");
  EXPECT_EQ(station.Next(), "FINALIZE");

  station.Start("MENU");
  station.Type("i");
  EXPECT_THAT(station.Text(), HasSubstr("only for an account that is still in initial mode"));
}

TEST_F(MenuTest, SeesWhatOtherStationsDidMeanwhile) {
  // The block claims normal mode while the record says initial; the record wins.
  station.SelectAccount(2, "X");
  station.Start("MENU");
  EXPECT_THAT(station.Text(), HasSubstr("1010.00  Payroll  (initial mode)"));
  EXPECT_EQ(block.SystemSettings.AccountMode(), "I");

  // Changed while the menu is already on the screen, so the key below has to make it look at the
  // files again.
  company.Rewrite(BankAccount({.account = "1010.00"}));
  company.InstallGeneralLedger({});
  station.Type("e");
  EXPECT_EQ(station.Next(), "DWENTRY");
  EXPECT_EQ(block.SystemSettings.AccountMode(), "X");
  EXPECT_TRUE(block.GLInstalled);

  company.Delete(payroll);
  station.Start("MENU");
  company.Add(BankAccount({.account = "1020.00"}));
  station.Type("e");
  EXPECT_EQ(station.Next(), "BANKPIK");
}

TEST_F(MenuTest, DropsASelectionWhosePlaceAnotherAccountTook) {
  station.SelectAccount(2, "I");
  company.Delete(payroll);
  // The new account takes the freed second place and is in initial mode too, so neither the place
  // nor the mode tells it from the old one. Only the account itself does.
  company.Add(BankAccount({.account = "1050.00", .name = "Petty cash", .initial_mode = true}));
  station.Start("MENU");
  EXPECT_THAT(station.Text(), HasSubstr("No bank account is selected"));
  station.Type("i");
  EXPECT_EQ(station.Next(), "BANKPIK");
}

TEST_F(MenuTest, StaysAfterAnErrorOfItsOwn) {
  station.missing_programs = {"BANKDEF"};
  station.Start("MENU");
  station.Type("b");
  EXPECT_THAT(station.Text(), HasSubstr("Error 73"));
  // The error leaves the menu in use, and another entry can still be chosen.
  station.Type("<Enter>a");
  EXPECT_EQ(station.Next(), "XFERSIN");

  std::filesystem::remove(company.Path() + "CBCTRL.DAT");
  station.Start("MENU");
  EXPECT_THAT(station.Text(), HasSubstr("Error 53"));
  station.Type("<Enter><Esc>");
  EXPECT_EQ(station.Next(), "");

  // Through the reference this empties the station's own block, as if the menu had been started
  // without a hand-over.
  block = {};
  station.Start("MENU");
  EXPECT_THAT(station.Text(), HasSubstr("Error 245"));
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "");
}

}  // namespace
}  // namespace checkbook
