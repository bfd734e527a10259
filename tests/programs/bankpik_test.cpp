/*
 * Drives BANKPIK at a simulated station. The tests store bank accounts, start the program with its
 * caller's name in the station's block, type keys, and check the screen, the selection and the
 * program that comes next. The block keeps its settings between two calls of Start, so within a
 * test a later run begins with the selection an earlier one left.
 */
#include <gtest/gtest.h>

#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

class BankPikTest : public testing::Test {
 protected:
  // 1001.00, 1002.00 and so on, stored from the last to the first: line and position differ.
  void AddAccounts(int count) {
    std::vector<BankControlRecord> accounts;
    for (int line = count; line >= 1; --line) {
      accounts.push_back(
          BankAccount({.account = FormatNumber(1000 + line) + ".00", .initial_mode = line == 2}));
    }
    company.Add(accounts);
  }

  void Start(std::string_view caller = "DWENTRY") {
    station.block.NextProgram = caller;
    station.Start("BANKPIK");
  }

  // The mode, then the account's position in the file, which is not its line in the list. With 251
  // accounts the position is 252 minus the line, so X2 is 1250.00.
  std::string Selection() const {
    const SystemRecord& settings = station.block.SystemSettings;
    return Join(settings.AccountMode(), FormatNumber(settings.SelectedAccount()));
  }

  void Fail(FileOperation operation) {
    station.intercept = [operation, failed = false](FileRequest& request) mutable {
      // The operation is compared first, so a request of another kind does not use up the one
      // failure. After the first match, exchange returns true and later requests go through.
      if (request.FileOp != operation || std::exchange(failed, true)) return false;
      request.FileErrorNumber = ErrorDeviceIo;
      return true;
    };
  }

  TestCompany company;
  Station station{company};
};

TEST_F(BankPikTest, APickGoesBackToTheCallerAndACancelToTheMenu) {
  AddAccounts(3);
  const struct {
    const char* caller;
    const char* keys;
    const char* selection;
    std::string_view next;
  } cases[] = {
      {"DWENTRY", "<Down><Enter>", "I2", "DWENTRY"},
      {"DWENTRY", "<Down><Esc>", "I2", MenuProgram},
      {"DWENTRY", "<Down>e", "I2", MenuProgram},
      {"", "<Down><Enter>", "X1", MenuProgram},
  };
  // The runs depend on their order. The first goes down from 1001.00 to 1002.00, which is in
  // initial mode at position 2. The next two start there and cancel on 1003.00, so I2 stays. The
  // last picks 1003.00, at position 1.
  for (const auto& [caller, keys, selection, next] : cases) {
    Start(caller);
    station.Type(keys);
    EXPECT_EQ(Selection(), selection) << keys;
    EXPECT_EQ(station.Next(), next) << keys;
  }
}

TEST_F(BankPikTest, TheListStartsOnTheSelectedAccountAndEndsWithThe250th) {
  AddAccounts(251);
  station.SelectAccount(251 - 6);
  Start();
  EXPECT_EQ(station.TextAt(5, 9, 62),
            "┌─────Account──Name───────────────────────────Bank Number────┐");
  EXPECT_EQ(station.TextAt(12, 9, 62),
            "│ ──► 1007.00  Operating account              12-345-678     │");

  station.SelectAccount(251 - 19);
  Start();
  EXPECT_EQ(station.TextAt(6, 10, 12), "↑──► 1020.00");

  // Position 1 is 1251.00, which lies beyond the 250 lines listed, so the list starts at its top
  // instead.
  station.SelectAccount(1);
  Start();
  EXPECT_EQ(station.TextAt(6, 10, 12), " ──► 1001.00");
  station.Type("<PgDn*30><End><Enter>");
  EXPECT_EQ(Selection(), "X2");
}

TEST_F(BankPikTest, WithoutAccountsItSaysSoAndReturnsToTheMenu) {
  Start();
  EXPECT_EQ(station.TextAt(10, 19, 45), "Press <ESC> and add some bank accounts.");
  station.Type("x<Enter>");
  EXPECT_EQ(station.Next(), MenuProgram);
}

TEST_F(BankPikTest, AnAccountDeletedMeanwhileIsNotSelected) {
  AddAccounts(1);
  Start();
  // The list is already on the screen, so the deletion shows only when Enter reads the record.
  company.Delete(company.All<BankControlRecord>().front());
  station.Type("<Enter>");
  EXPECT_EQ(Trim(station.Row(25)), "Unable to read selected record from Checkbook.  Press <Esc>.");
  station.Type("<Esc>");
  EXPECT_EQ(Selection(), " 0");
  EXPECT_EQ(station.Next(), "DWENTRY");
}

TEST_F(BankPikTest, AfterAnErrorTheCallerIsStartedOnlyIfItHasItsAccount) {
  AddAccounts(1);
  Fail(OpOpen);
  Start();
  EXPECT_EQ(Trim(station.Row(24)), "Error 57: The disk could not be read or written.  (CBCTRL)");
  station.Type("<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);

  // By the time the file is closed the pick has been stored, so the caller can still be started.
  Fail(OpClose);
  Start();
  station.Type("<Enter>");
  EXPECT_EQ(Trim(station.Row(25)), "The account is selected.  Press <Esc>.");
  station.Type("<Esc>");
  EXPECT_EQ(Selection(), "X1");
  EXPECT_EQ(station.Next(), "DWENTRY");
}

TEST_F(BankPikTest, HelpLeavesTheListAsItWas) {
  AddAccounts(2);
  Start();
  const std::string list = station.Text();
  station.Type("?");
  EXPECT_NE(station.Text().find("Choose the bank account to work on."), std::string::npos);
  station.Type("<Esc>");
  EXPECT_EQ(station.Text(), list);
}

}  // namespace
}  // namespace checkbook
