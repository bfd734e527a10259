/*
 * Drives the OPNITEMS screen by keystrokes and checks both what it shows and what ends up in the
 * files. The tests prepare records through the company, open the screen, type, and then read the
 * screen, the next program and the stored items. A save can be refused with a message, lead on to
 * FINALIZE, or fail and lead back to the menu. The last part types random keys from fixed seeds
 * and holds the total shown against the sum of the stored items.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "frame/dates.h"
#include "support/postings.h"
#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The statement of 02/29/88 shows 60.00 more than the checkbook.
BankControlRecord TakenOver(std::string_view number = "0001001") {
  // The number is the first one a new deposit may get: with 0001001 the first deposit becomes
  // 1001, unless a deposit holds that number already.
  return BankAccount({.last_number = number, .statement_balance = "1060.00", .initial_mode = true});
}

// Fills one row: month, day, year, check number and amount, each closed by Enter. The cursor must
// stand on the month of an empty row.
std::string Check(std::string_view number, std::string_view amount) {
  return Join("2<Enter>15<Enter>88<Enter>", number, "<Enter>", amount, "<Enter>");
}
// With the check number left empty, Enter leads to the deposit amount, so the same keys make a
// deposit.
std::string Deposit(std::string_view amount) { return Check("", amount); }

class OpnitemsTest : public testing::Test {
 protected:
  OpnitemsTest() {
    company.Add(TakenOver());
    station.SelectAccount(1, "I");
  }

  void Open(std::string_view keys) {
    station.Start("OPNITEMS");
    station.Type(keys);
  }

  // Checks 101, 102 and so on, of 1.00 each.
  void AddChecks(int count, std::string_view kind = "WB") {
    std::vector<CheckbookMasterRecord> checks;
    for (int number = 101; number <= 100 + count; ++number) {
      checks.push_back(
          Item({.kind = kind, .number = FormatNumber(number), .date = "880201", .amount = "1.00"}));
    }
    company.Add(checks);
  }

  // "WB 101 1.00"
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (const CheckbookMasterRecord& item : company.All<CheckbookMasterRecord>()) {
      items.push_back(Join(item.EntryClass(), item.EntryType(), ' ', Trim(item.TransactionNumber()),
                           ' ', Trim(item.Amount())));
    }
    return items;
  }

  // Trimmed, so expected values need no padding. A test of the justification has to read TextAt
  // itself.
  std::string At(int row, int column, int width) const {
    return std::string{Trim(station.TextAt(row, column, width))};
  }
  // The list starts in screen row 7 and shows eleven items at a time.
  std::string CheckInRow(int row) const { return At(6 + row, 22, 7); }
  std::string Total() const { return At(20, 41, 12); }
  std::string Message() const { return At(23, 5, 40); }
  std::string BalancedFlag() { return station.block.SystemSettings.BalancedFlag().Text(); }
  BankControlRecord Account() const { return company.All<BankControlRecord>().front(); }

  TestCompany company;
  Station station{company};
};

// Checks raise the total and deposits lower it: 70.00 + 30.00 - 40.00 gives the 60.00 by which the
// statement exceeds the checkbook. The item without an amount is neither shown nor kept.
TEST_F(OpnitemsTest, ItemsThatProveAreStoredAndGoToFinalize) {
  const auto foreign = Item({.account = "0500.00"});
  company.Add(std::vector{foreign, Item({.number = "9", .date = "880201", .amount = ""})});
  // F10 repeats the field of the row before, but counts a check number up from the last check:
  // 1234 becomes 1235 although a deposit stands between.
  Open(Check("1234", "70") + Deposit("40") + "<F10><F10><F10><F10>30<Enter>");
  EXPECT_THAT(station.Text(), HasSubstr(R"(
     │  02/15/88        1234         70.00                            │
     │  02/15/88                                1001          40.00   │
     │  02/15/88        1235         30.00                            │
     │    /  /                                                        │
)"));
  EXPECT_THAT(station.Text(), HasSubstr(R"(
     Checkbook balance as of 02/29/88        1000.00
   + Unreconciled Items                        60.00            0.00
                                        ────────────
     Balance per bank statement              1060.00         1060.00
)"));

  station.Type("<F9>");
  const auto stored = company.All<CheckbookMasterRecord>();
  ASSERT_THAT(stored, SizeIs(4));
  EXPECT_EQ(stored[0], foreign);
  EXPECT_EQ(stored[1].Image(),
            "1000.00DB   1001NYY    880215880215       40.00                    00002");
  EXPECT_EQ(stored[3].Image(),
            "1000.00WB   1235NYY    880215880215       30.00                    00003");
  EXPECT_EQ(station.Next(), "FINALIZE");
  EXPECT_EQ(station.block.RunParameter, "1");
  EXPECT_EQ(BalancedFlag(), "Y");

  // Reopened, the deposit is the first row, and three Enters lead to its amount. With 40.01 the
  // items come to 59.99, with 39.99 to 60.01: both are stored, but the flag stays blank.
  for (const char* a_cent_off : {"40.01", "39.99"}) {
    Open(Join("<Enter*3>", a_cent_off, "<F9>"));
    EXPECT_EQ(station.Next(), "FINALIZE");
    EXPECT_EQ(BalancedFlag(), " ") << a_cent_off;
  }
  EXPECT_EQ(company.All<CheckbookMasterRecord>()[1].Description(), "Initial item number 00001");
}

// The check of 03/01/88 is past the statement and not shown, yet its number 7 counts as taken. The
// one dated on the statement's own day is shown, and the save turns its WR into WB.
TEST_F(OpnitemsTest, WhatWasTakenInAfterTheStatementIsLeftAloneAndKeepsItsNumber) {
  const auto check = Item({.kind = "WR", .number = "0000007", .date = "880301"});
  const auto deposit = Item({.kind = "DA", .number = "0001001"});
  auto taken_in = Item({.kind = "WR", .number = "5", .date = "880229"});
  taken_in.Amount() = "100.00";  // as a delivery may have left it: left-justified
  company.Add(std::vector{check, taken_in});
  Open("");
  EXPECT_EQ(Total(), "100.00");
  EXPECT_EQ(station.TextAt(7, 31, 12), "      100.00");
  company.Add(deposit);  // nor does it stand in the way of the save
  station.Type("<Enter*5>" + Check("7", "10") + Deposit("50") + "<F9>");
  EXPECT_EQ(Message(), "Check 7 is listed twice");

  // Five Enters pass check 5 and three the next date, so the 8 replaces the refused 7. Then 100.00
  // + 10.00 - 50.00 gives 60.00. The new deposit is 1002 because the delivery holds 1001.
  station.Type("<Enter*8>8<F9>");
  EXPECT_EQ(BalancedFlag(), "Y");
  EXPECT_THAT(Items(), ElementsAre("DB 1002 50.00", "DA 0001001 100.00", "WB 5 100.00",
                                   "WB 8 10.00", "WR 0000007 100.00"));
  EXPECT_THAT(company.All<CheckbookMasterRecord>(), testing::IsSupersetOf({check, deposit}));
}

TEST_F(OpnitemsTest, EscapeAsksOnlyAfterAChange) {
  Open("<Enter><Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);
  Open(Deposit("5") + "<Esc>n");
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_THAT(Items(), IsEmpty());  // not even a blank record
  // The abandoned deposit has not used up a number.
  EXPECT_EQ(Account(), TakenOver());

  // The answer y saves, which half a date prevents. Once the month is blanked the row counts as
  // empty, and the save goes through.
  Open(Deposit("5") + "3<Enter><Esc>y");
  EXPECT_EQ(station.Cursor(), (Position{8, 12}));  // half a date
  station.Type("<Up> <Esc>y");
  EXPECT_EQ(station.Next(), "FINALIZE");
  EXPECT_THAT(Items(), ElementsAre("DB 1001 5.00"));
}

TEST_F(OpnitemsTest, RefusesFieldsThatMakeNoItem) {
  // The deposit sorts before the checks and fills row 7. PgDn then puts check 111 there, with the
  // blank row below it, and keeps the cursor's row and column. That is how some cases reach a
  // field that Enter would skip.
  AddChecks(11);
  company.Add(Item({.kind = "DB", .date = "880201"}));
  const std::string on_a_check = "<Enter*3><PgDn>";  // the deposit amount of check 111
  const struct {
    std::string keys;
    std::string_view message;
    Position cursor;
  } cases[] = {
      {"3<Enter*3>", "This date is greater than the statement", {7, 15}},
      {"<Enter> <Enter>", "This date may not be left empty", {7, 12}},
      {"<PgDn><Enter*8>", "This date may not be left empty", {8, 15}},
      {"<Enter*8> <Enter>", "You must enter an amount for this check", {8, 31}},
      {on_a_check + "5<Enter>", "A deposit amount cannot have a check #", {7, 56}},
      {"<PgDn><Enter*3><PgUp>5<Enter>", "A deposit amount cannot have a check #", {7, 22}},
      {"<Enter*8><PgDn>5<Enter>", "This date may not be left empty", {8, 31}},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.keys);
    Open(refused.keys);
    EXPECT_EQ(Message(), refused.message);
    EXPECT_EQ(station.Cursor(), refused.cursor);
  }
}

TEST_F(OpnitemsTest, ARowChangesSidesOrIsErased) {
  AddChecks(2);
  // Without its number, check 101 no longer counts, and the row is offered as deposit 1001.
  Open("<Enter*3> <Enter>");
  EXPECT_EQ(Total(), "1.00");
  EXPECT_EQ(At(7, 46, 7), "1001");
  station.Type("<Enter>");  // no deposit after all
  EXPECT_EQ(station.Cursor(), (Position{7, 22}));
  station.Type("<CtrlN>");  // nor when its amount is skipped
  // The first of the four Enters ends the deposit's amount, and the others pass the date of check
  // 102. Blanking its number erases that row, so only the deposit is stored.
  station.Type("<Enter>9<Enter*4> <F9>");
  EXPECT_THAT(Items(), ElementsAre("DB 1001 9.00"));
}

TEST_F(OpnitemsTest, ThirtyItemsArePagedSavedAndLoadedAgain) {
  Open(Check("101", "2"));
  for (int item = 2; item <= 30; ++item) station.Type("<F10*5>");
  // The blank row after check 130 ends the list, so PgDn from 121 has nowhere to go. For the Ups,
  // the cursor starts on the eleventh row's month: fifty pass ten rows of five fields, and one
  // more scrolls to check 109.
  const struct {
    std::string_view keys, top_check;
  } moves[] = {{"", "121"},       {"<PgDn>", "121"}, {"<PgUp>", "110"}, {"<Up*51>", "109"},
               {"<PgUp>", "101"}, {"<PgUp>", "101"}, {"<PgDn>", "112"}, {"<PgDn>", "123"}};
  for (const auto& move : moves) {
    station.Type(move.keys);
    ASSERT_EQ(CheckInRow(1), move.top_check) << move.keys;
    ASSERT_EQ(Total(), "60.00");
  }
  station.Type("<F9>");
  const auto items = Items();
  ASSERT_THAT(items, SizeIs(30));
  EXPECT_EQ(items.back(), "WB 130 2.00");

  Open("<PgDn><F9>");
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(BalancedFlag(), "Y");
}

TEST_F(OpnitemsTest, AnItemThatWasNeverInViewKeepsItsType) {
  // One more than the eleven rows of a page, so check 112 stays out of view.
  AddChecks(12, "WR");
  Open("<F9>");
  EXPECT_EQ(Items().at(10), "WB 111 1.00");
  EXPECT_EQ(Items().at(11), "WR 112 1.00");
}

TEST_F(OpnitemsTest, DayFirstRowsScrollFromTheirDay) {
  station.block.SystemSettings.Set(SystemRecord::DateOrderFlag, 0);
  AddChecks(11);
  // The Enters pass eleven rows of five fields to the blank one, where 28 is the day and 1 the
  // month. Check 7 sorts before 101 and is therefore the first record.
  Open("<Enter*55>28<Enter>1<Enter>88<Enter>7<Enter>1<Up*55>");
  EXPECT_EQ(CheckInRow(1), "101");
  station.Type("<F9>");
  EXPECT_EQ(company.All<CheckbookMasterRecord>().at(0).TransactionDate(), "880128");
}

TEST_F(OpnitemsTest, AFaultOutOfViewRefusesTheSaveAndIsShown) {
  AddChecks(30);
  const auto before = Items();
  const struct {
    std::string_view keys, message, top_check;
  } cases[] = {
      {"<Enter*3>130<F9>", "Check 130 is listed twice", "130"},
      {"3<PgDn><F9>", "This date is greater than the statement", "101"},
      {"1<Enter>31<Up>2<PgDn><F9>", "This date does not exist", "101"},
      {"<PgDn*2><Enter*40><F10*3>7<PgUp><F9>", "You must enter an amount for this check", "7"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.keys);
    Open(refused.keys);
    EXPECT_EQ(Message(), refused.message);
    EXPECT_EQ(CheckInRow(1), refused.top_check);
    EXPECT_EQ(Items(), before);
  }
  // Goes on from the last case above, which must stay last: four Enters lead from the month of
  // check 7 to its missing amount.
  station.Type("<Enter*4>5<F9>");
  EXPECT_EQ(Items().front(), "WB 7 5.00");
  EXPECT_THAT(Items(), SizeIs(31));
}

TEST_F(OpnitemsTest, NoDepositNumberIsGivenOutTwice) {
  Open(Deposit("1") + Deposit("2") + "<F9>");
  EXPECT_EQ(Account(), TakenOver("   1002"));

  Open("<Enter*8>" + Deposit("3"));
  // The save must put its new number into the account record as it stands by then. Writing back
  // the record read at the opening would undo the new name.
  BankControlRecord renamed = Account();
  renamed.BankAccountName() = "Renamed";
  company.Rewrite(renamed);
  station.Type("<F9>");
  EXPECT_THAT(Items(), ElementsAre("DB 1001 1.00", "DB 1002 2.00", "DB 1003 3.00"));
  renamed.NextTransactionNumber() = "   1003";
  EXPECT_EQ(Account(), renamed);

  Open("<Enter*12>" + Deposit("4"));
  company.Rewrite(TakenOver("0002000"));
  station.Type("<F9>");
  EXPECT_EQ(Account(), TakenOver("0002000"));
}

TEST_F(OpnitemsTest, ASaveNeverUndoesWhatAnotherStationDidMeanwhile) {
  // The order matters: the second round expects the check that the first one added, and the first
  // needs the account still in its initial mode.
  const std::function<void()> meanwhile[] = {
      [&] { company.Add(Item({.kind = "WR", .date = "880201"})); },
      [&] { company.Rewrite(BankAccount()); }};
  for (const auto& other_station : meanwhile) {
    Open(Check("7", "60"));
    other_station();
    station.Type("<F9>");
    EXPECT_THAT(station.Row(25), HasSubstr("Not saved"));
    station.Type("<Enter><Esc>n");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_THAT(Items(), ElementsAre("WR 0001001 100.00"));
  }
}

TEST_F(OpnitemsTest, AfterTheLastNumberTheUserTypesOne) {
  company.Rewrite(TakenOver("9999999"));
  // The first deposit takes 9999999, and none is left for the second. Its row therefore asks for a
  // number, so the 5 becomes the number and the 2 the amount.
  Open(Deposit("1") + Deposit("5") + "2<F9>");
  EXPECT_THAT(Items(), ElementsAre("DB 5 2.00", "DB 9999999 1.00"));
}

TEST_F(OpnitemsTest, WhicheverWriteFailsNothingIsStoredAndFinalizeIsNotStarted) {
  AddChecks(2);
  const auto before = Items();
  for (int write = 1; write <= 6; ++write) {
    station.intercept = [refuse = RefuseWrite(write)](FileRequest& request) {
      return request.FileName != "CBMASTST" && refuse(request);
    };
    // 64.00 + 1.00 - 5.00 gives 60.00, so a save that went through would set the flag.
    Open("<Enter*4>64<Enter*6>" + Deposit("5") + "<F9>");
    ASSERT_THAT(station.Text(), HasSubstr(ReasonOf(ErrorRecordWrite)));
    station.Type("<Enter>");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_EQ(BalancedFlag(), " ");
    EXPECT_EQ(Items(), before);
  }
}

class OpnitemsRandomKeys : public OpnitemsTest, public testing::WithParamInterface<unsigned> {
 protected:
  // Taking the remainder keeps a seed's choices the same with every standard library, which a
  // standard distribution would not promise.
  std::string Any(const std::vector<std::string>& choices) {
    return choices[random_() % choices.size()];
  }

  // Picks by the cursor's column a text that its field accepts: parts of 01/01/87, a check number
  // not used before, or an amount.
  std::string GoodText() {
    switch (station.Cursor().column) {
      case 9:
      case 12: return "1";
      case 15: return "87";
      case 22: return FormatNumber(++check_number_);
      default: return Any({"12.34", "7"});
    }
  }

  // Fills in what stands in the way of F9. A field is also refused for a gap in its row's date.
  void Mend() {
    // Going back blanks each field on the way, so that the row can be filled again from its month.
    if (station.Row(23).ends_with("may not be left empty")) {
      while (station.Cursor().column != 9) station.Type(" <Up>");
      station.Type("1<Enter>1<Enter>");
    }
    station.Type(GoodText() + "<Enter>");
  }

 private:
  std::mt19937 random_{GetParam()};
  int check_number_ = 500;
};

TEST_P(OpnitemsRandomKeys, TheTotalShownIsThatOfSoundItems) {
  AddChecks(25);
  Open("");
  for (int step = 0; step < 400; ++step) {
    // The list is built before the choice, so each step calls GoodText three times. Check numbers
    // may be skipped, but none comes twice.
    station.Type(Any({"", "", GoodText(), GoodText(), GoodText(), " ", "x", ".001", "0"}));
    station.Type(Any({"<Enter>", "<Enter>", "<Enter>", "<Enter>", "<Up>", "<PgUp>", "<PgDn>"}));
  }

  std::string shown;
  for (int attempt = 0; station.IsWaiting(); ++attempt) {
    ASSERT_LT(attempt, 500) << station.Text();
    if (attempt > 0) Mend();
    shown = Total();
    station.Type("<F9>");
  }

  Money total;
  for (const CheckbookMasterRecord& item : company.All<CheckbookMasterRecord>()) {
    // Subtracted, because the screen counts checks as positive and deposits as negative.
    total -= SignedAmount(item);
    EXPECT_TRUE(IsValidDate(item.TransactionDate()) && item.TransactionDate() <= "880229") << item;
    // Only the 1.00 of the added checks and the two good amounts may be stored, never the x, .001
    // or 0 typed in between.
    EXPECT_THAT(Join(item.TransactionNumber(), item.Amount()),
                testing::MatchesRegex(R"( +[1-9][0-9]+ +(1\.00|7\.00|12\.34))"));
  }
  EXPECT_EQ(shown, total.Text());
}

INSTANTIATE_TEST_SUITE_P(Seeds, OpnitemsRandomKeys, testing::Range(1U, 9U));

}  // namespace
}  // namespace checkbook
