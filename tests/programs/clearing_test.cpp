/*
 * Runs CLEARING for a bank account whose last statement shows 1000.00 on 02/29/88. The tests add
 * items, start the program with the new statement's date and balance in the block, type keys, and
 * compare the screen with the marks stored in CBMAST. Marks reach CBMAST only with a save, by <F9>
 * or by <Esc> and y, so StoredMarks does not follow the screen before that. Several tests change
 * records between the start and the save, as another station would.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "reports/report_parameters.h"
#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

class ClearingTest : public testing::Test {
 protected:
  ClearingTest() { company.Add(BankAccount()); }

  // They lead from the last statement's 1000.00 to 1150.00.
  void AddDepositAndCheck() {
    company.Add(Item({.kind = "DD", .number = "0000001", .amount = "200.00"}));
    company.Add(Item({.kind = "WR", .number = "0000002", .date = "880331", .amount = "50.00"}));
  }

  void AddChecksOfOneDollar(int count) {
    std::vector<CheckbookMasterRecord> checks;
    for (int number = 1; number <= count; ++number) {
      checks.push_back(Item({.kind = "WW", .number = ZeroFilled(number, 7), .amount = "1.00"}));
    }
    company.Add(checks);
  }

  void Start(std::string_view ending_balance = "1150.00") { StartAt(station, ending_balance); }
  // Takes the station as a parameter so that two of them can work on the same company. The flag is
  // set to N first, so a Y found later was put there by the run itself.
  void StartAt(Station& at, std::string_view ending_balance = "1150.00") {
    at.block.SystemSettings.BalancedFlag() = "N";
    // The fields are found by their position: 78 characters of account heading, the statement date
    // as month, day and year, the balance right-justified in 12, and one more letter.
    at.block.ReportParameters =
        Join(ReportAccountHeading(BankAccount(), 78), "033188", PadLeft(ending_balance, 12), "S");
    at.Start("CLEARING");
  }

  // The left figure of the "Cleared Items" line. It is subtracted from the old balance, so
  // deposits count as negative: a cleared deposit of 200.00 and a cleared check of 50.00 give
  // -150.00, and 1000.00 becomes 1150.00.
  std::string ClearedTotal() const { return std::string{Trim(station.TextAt(21, 41, 16))}; }
  std::string BalancedFlag() { return station.block.SystemSettings.BalancedFlag().Text(); }

  // One letter for each item in the order in which All returns them, with deposits before checks.
  std::string StoredMarks() const {
    std::string marks;
    for (const auto& item : company.All<CheckbookMasterRecord>()) marks += item.ClearedFlag();
    return marks;
  }

  bool WorkFileExists() const {
    return std::filesystem::exists(station.block.WorkPath + "CBMASTST.DAT");
  }

  TestCompany company;
  Station station{company};
};

TEST_F(ClearingTest, SaysSoWhenItCannotNumberAllTheItems) {
  // One item more than can be numbered, so the program has to refuse the whole list.
  AddChecksOfOneDollar(LastItemNumber + 1);
  Start();
  EXPECT_EQ(Trim(station.Row(25)).substr(0, 15), "Too many items.");
  station.Type("<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);
}

TEST_F(ClearingTest, ListsThePostedItemsUpToTheStatementDate) {
  AddDepositAndCheck();
  // The two sides of transfers that a posting left here, with their amounts left-justified.
  std::vector mirrors{Item({.kind = "DT", .number = "T000008"}),
                      Item({.kind = "WT", .number = "T000007"})};
  mirrors[0].Amount() = "40.00";
  mirrors[1].Amount() = "25.00";
  company.Add(mirrors);
  // Only the first of these is listed, already marked because its first flag is Y. The others drop
  // out in turn: dated after 03/31/88, not posted, without an amount, and of another account.
  company.Add(std::vector{
      Item({.kind = "WV", .number = "0000003", .flags = "YNY", .amount = "7.25"}),
      Item({.number = "0000004", .flags = "YNY", .date = "880401"}),
      Item({.number = "0000005", .flags = "YN "}),
      Item({.number = "0000006", .amount = ""}),
      Item({.account = "1010.00", .flags = "YNY"}),
  });
  Start();
  const std::string text = station.Text();
  // The four characters before "GL Acct" are a line break and three spaces, which match the start
  // of the raw string. Deposits come first, then checks by number and not by date: 0000002 of
  // 03/31 stands above 0000003 of 03/15. With 7.25 cleared the balance is 992.75, and -157.25 is
  // what still has to be cleared to reach 1150.00.
  EXPECT_EQ(text.substr(text.find("GL Acct") - 4), R"(
   GL Acct #1000.00  Operating account               Bank # 12-345-678
  ┌─────────────────────────────────────────────────────────────────────────┐
  │    Transaction    Outstanding Checks     Deposits in Transit   Trans.   │
  │       Date       Number        Amount    Number       Amount    Type    │
  │ ──► 03/15/88                            0000001        200.00  Deposit  │
  │     03/15/88                            T000008         40.00  Trans    │
  │     03/31/88    0000002         50.00                          AP Chk   │
  │    +03/15/88    0000003          7.25                          AP Void  │
  │     03/15/88    T000007         25.00                          Trans    │
  │                                                                         │
  │                                                                         │
  │                                                                         │
  │                                                                         │
  │                                                                         │
  │                                                                         │
  │<+>=Cleared Bank,<->=Unmark,<Ins>=Clear ALL,<Del>=Unmark ALL (+=Clear)   │
  └─────────────────────────────────────────────────────────────────────────┘
     Statement balance as of 02/29/88        1000.00
   - Cleared Items                              7.25         -157.25
                                        ────────────
     Ending bank statement balance            992.75         1150.00
 Use <↑> <↓> <PgUp> <PgDn> to move.  <F9> to save.
Select items to clear until the Ending bank statement balances match.
)");
}

TEST_F(ClearingTest, TheTotalAndTheStoredMarksFollowTheKeys) {
  AddDepositAndCheck();
  const struct {
    const char* keys;
    const char* total;
    const char* marks;
  } cases[] = {
      {"++", "-150.00", "YY"},           {"+<Up>+", "-200.00", "YN"},
      {"++-<Up>+-", "-200.00", "YN"},    {"00.", "50.00", "NY"},
      {"<Down><Enter>", "50.00", "NY"},  {"+<Ins>", "-150.00", "YY"},
      {"<Ins><Enter>", "-200.00", "YN"}, {"<Ins><Del><Enter>", "-200.00", "YN"},
      {"++<Del>", "0.00", "NN"},
  };
  // A marking key also moves the cursor down a line, and from the last line back to the first. In
  // "++-<Up>+-" both items are marked, the deposit is unmarked, <Up> returns to it, it is marked
  // again, and the last minus unmarks the check: YN. <Ins> and <Del> move the cursor too, so the
  // Enter after <Ins> unmarks the check, and the one after <Ins><Del> marks the deposit.
  for (const auto& [keys, total, marks] : cases) {
    Start();
    // The case before has saved its marks, and Start lists them again. <Del> takes them off, and
    // <Home> brings the cursor back to the deposit.
    station.Type(Join("<Del><Home>", keys));
    EXPECT_EQ(ClearedTotal(), total) << keys;
    EXPECT_EQ(station.TextAt(7, 8, 1), marks[0] == 'Y' ? "+" : "") << keys;
    station.Type("<F9>");
    EXPECT_EQ(StoredMarks(), marks) << keys;
  }
}

TEST_F(ClearingTest, OnlyF9GoesOnAndOnlySavedMarksBalance) {
  AddDepositAndCheck();
  const struct {
    const char* ending_balance;
    const char* keys;
    const char* marks;
    const char* balanced;
    std::string_view next;
  } cases[] = {
      {"1150.00", "++<Esc>n", "NN", "N", MenuProgram},
      {"1150.00", "++<Esc><Esc>", "NN", "N", MenuProgram},
      {"1150.00", "++<Esc>qy", "YY", "Y", MenuProgram},
      {"1200.01", "+-<F9>", "YN", "N", "FINALIZE"},
      {"1199.99", "+-<F9>", "YN", "N", "FINALIZE"},
      {"950.00", "-+<F9>", "NY", "Y", "FINALIZE"},
  };
  // Each case starts from the marks of the one before, so "+-" turns the saved YY into YN. That
  // gives 1200.00, one cent away from either balance asked for, and the flag stays N. "-+" gives
  // NY and 950.00, which balances. The q typed at the question after <Esc> changes nothing, and
  // the y saves but still leads to the menu.
  for (const auto& [ending_balance, keys, marks, balanced, next] : cases) {
    SCOPED_TRACE(keys);
    Start(ending_balance);
    // The work file exists while the list is on the screen and has to be gone however the program
    // ends.
    EXPECT_TRUE(WorkFileExists());
    station.Type(keys);
    EXPECT_EQ(StoredMarks(), marks);
    EXPECT_EQ(BalancedFlag(), balanced);
    EXPECT_EQ(station.Next(), next);
    EXPECT_EQ(station.block.RunParameter, "2");
    EXPECT_FALSE(WorkFileExists());
  }
}

TEST_F(ClearingTest, MoreLinesLeadThroughAllTheItemsAndBackToTheFirst) {
  // A page has 250 lines, counting its "More ..." lines. The first holds items 1 to 249 and one
  // such line, the second has one at each end around items 250 to 497, and the third begins with
  // one before items 498 to 600.
  AddChecksOfOneDollar(600);
  Start();
  station.Type("<Ins>");
  EXPECT_EQ(ClearedTotal(), "600.00");
  EXPECT_EQ(station.TextAt(18, 65, 10), "(-=Unmark)");

  // The minus falls on "More ..." and must unmark nothing, as the balance of 400.00 below
  // confirms. The second <End> makes sure that Enter is pressed on that line again.
  station.Type("<PgDn*22><End>-<End><Enter>");
  EXPECT_EQ(station.TextAt(7, 5, 23), "    More ...");
  EXPECT_EQ(station.TextAt(8, 5, 23), "──►+03/15/88    0000250");
  EXPECT_EQ(station.Row(23),
            "     Ending bank statement balance            400.00         1150.00");
  // The first Enter unmarks item 250, where the new page put the cursor. The last one opens the
  // third page.
  station.Type("<Enter><PgDn*22>m<Enter>");
  EXPECT_EQ(station.TextAt(8, 5, 23), "──►+03/15/88    0000498");
  station.Type("<PgDn*9><End>-");
  EXPECT_EQ(station.TextAt(7, 5, 23), "──►+03/15/88    0000596");
  // On the last page the "More ..." line at the top leads to the first page.
  station.Type("<PgUp*9><Enter>");
  EXPECT_EQ(station.TextAt(7, 5, 23), "   +03/15/88    0000001");
  EXPECT_EQ(ClearedTotal(), "598.00");

  station.Type("<F9>");
  EXPECT_EQ(StoredMarks(), std::string(249, 'Y') + 'N' + std::string(349, 'Y') + 'N');
}

TEST_F(ClearingTest, AnExactlyFullPageLeadsToOneWithoutItems) {
  // With 249 items the first page is full, and its "More ..." line is there although no item
  // follows. The next page holds only the line that leads back.
  AddChecksOfOneDollar(249);
  Start();
  station.Type("<PgDn*22><End><Enter>");
  EXPECT_EQ(station.TextAt(7, 5, 23), "──► More ...");
  EXPECT_EQ(station.TextAt(8, 5, 23), "");
  station.Type("<Enter>");
  EXPECT_EQ(station.TextAt(8, 5, 23), "──► 03/15/88    0000002");
}

TEST_F(ClearingTest, ASaveKeepsWhatOthersDidMeanwhile) {
  AddDepositAndCheck();
  Start();
  auto items = company.All<CheckbookMasterRecord>();
  // The deposit is deleted and the check rewritten after both were listed. The save must not bring
  // the first back, nor overwrite the second with the description read at the start.
  company.Delete(items[0]);
  items[1].Description() = "Changed at another desk.";
  company.Rewrite(items[1]);

  station.Type("++<F9>");
  items[1].ClearedFlag() = "Y";
  EXPECT_EQ(company.All<CheckbookMasterRecord>(), std::vector{items[1]});
}

TEST_F(ClearingTest, MarksSavedAtAnotherStationStayAndAreListedBeforeGoingOn) {
  AddDepositAndCheck();
  Station other{company, 2};
  // Both stations list the items before either saves, so this one still shows the deposit unmarked
  // when the other stores its mark.
  StartAt(other);
  Start();
  other.Type("+<F9>");
  EXPECT_EQ(StoredMarks(), "YN");

  // Only marks changed here are stored, so the deposit keeps its Y. The total is then -150.00 and
  // not the 50.00 last seen here, so the items are shown again and a second <F9> is needed to go
  // on.
  station.Type("<Down>+<F9>");
  EXPECT_EQ(StoredMarks(), "YY");
  EXPECT_EQ(Trim(station.Row(25)),
            "Saved. Another station changed items meanwhile: here they are.");
  EXPECT_EQ(station.TextAt(7, 8, 1), "+");
  EXPECT_EQ(ClearedTotal(), "-150.00");
  EXPECT_EQ(BalancedFlag(), "N");
  station.Type("<F9>");
  EXPECT_EQ(station.Next(), "FINALIZE");
  EXPECT_EQ(BalancedFlag(), "Y");
}

// As when payables deliver the void of a check: the void comes in cleared, and clears its check.
TEST_F(ClearingTest, ACheckClearedMeanwhileStaysClearedWithTheItemThatClearedIt) {
  AddDepositAndCheck();
  Start();
  company.Rewrite(Item(
      {.kind = "WR", .number = "0000002", .flags = "YNY", .date = "880331", .amount = "50.00"}));
  company.Add(Item({.kind = "DV", .number = "0000002", .flags = "YNY", .amount = "50.00"}));
  station.Type("+<F9>");
  EXPECT_EQ(StoredMarks(), "YYY");  // the deposit, the void and the check
  EXPECT_EQ(station.TextAt(8, 8, 67),
            "+03/15/88                            0000002         50.00  AP Void");
  // The void counts as a deposit of 50.00 and cancels the check: -200.00 - 50.00 + 50.00.
  EXPECT_EQ(ClearedTotal(), "-200.00");
  station.Type("<Esc>n");
  EXPECT_EQ(station.Next(), MenuProgram);
}

TEST_F(ClearingTest, NothingIsSavedOnceTheStatementIsClosedOrTheAccountDeleted) {
  const auto delete_items = [this] {
    for (const auto& item : company.All<CheckbookMasterRecord>()) company.Delete(item);
  };
  const struct {
    const char* what;
    std::function<void()> meanwhile;
    const char* notice;
  } cases[] = {
      // The deposit cleared, and the check is left for the next statement.
      {"closed",
       [this] {
         company.Delete(company.All<CheckbookMasterRecord>().front());
         company.Rewrite(BankAccount({.statement_date = "880331", .statement_balance = "1200.00"}));
       },
       "Not saved: another station has closed this statement.  Press <Esc>."},
      {"deleted",
       [this, &delete_items] {
         delete_items();
         company.Delete(BankAccount());
       },
       "Not saved: another station has deleted this account.  Press <Esc>."},
  };
  for (const auto& [what, meanwhile, notice] : cases) {
    SCOPED_TRACE(what);
    // Puts back the statement of 02/29/88, which the "closed" case has replaced.
    company.Rewrite(BankAccount());
    AddDepositAndCheck();
    Start();
    meanwhile();
    // Taken after the other station's changes, so that any difference later comes from the save.
    const std::string marks = StoredMarks();
    station.Type("<Ins><F9>");
    EXPECT_EQ(Trim(station.Row(25)), notice);
    station.Type("<Esc>");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_EQ(StoredMarks(), marks);
    EXPECT_EQ(BalancedFlag(), "N");
    delete_items();
  }
}

TEST_F(ClearingTest, AFailedSaveStoresNothingAndSaysSo) {
  AddDepositAndCheck();
  for (const ErrorNumber error : {ErrorDiskFull, ErrorNone}) {
    station.intercept = [error, writes = 0](FileRequest& request) mutable {
      // Only updates of CBMAST are counted. The first goes through and those after it fail, so one
      // mark has been written when the save breaks off, and NN below shows that it was taken back.
      // With ErrorNone the failure shows in the status alone.
      if (request.FileName != "CBMAST" || request.FileOp != OpUpdate || ++writes < 2) return false;
      request.FileErrorNumber = error;
      request.FileStatus = StatusRecordChanged;
      return true;
    };
    Start();
    station.Type("++<F9>");
    EXPECT_EQ(station.Row(23), "");
    EXPECT_EQ(Trim(station.Row(25)), "Your marks were not saved.  Press <Esc>.");
    station.Type("<Esc>");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_EQ(BalancedFlag(), "N");
    EXPECT_EQ(StoredMarks(), "NN");
    EXPECT_FALSE(WorkFileExists());
  }
}

TEST_F(ClearingTest, NothingToListOrAnErrorLeadsBackToTheMenu) {
  Start();
  EXPECT_EQ(station.TextAt(8, 13, 40), "     There is nothing to pick.");
  station.Type("<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);

  // Without its file the program has to stop with an error, not with an empty list.
  std::filesystem::remove(company.Path() + "CBMAST.DAT");
  Start();
  EXPECT_EQ(Trim(station.Row(24)), "Error 53: The file is missing.  (CBMAST)");
  station.Type("<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);
}

TEST_F(ClearingTest, FShowsTheFreeMemoryAndDisturbsNothingElse) {
  AddDepositAndCheck();
  Start();
  const std::string before = station.Text();
  station.Type("f");
  EXPECT_GT(WholeNumber(station.TextAt(1, 1, 9)), 0);
  // The number covers the first nine columns of the top row, so the comparison begins after them.
  EXPECT_EQ(station.Text().substr(9), before.substr(9));
}

}  // namespace
}  // namespace checkbook
