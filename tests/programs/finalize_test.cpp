/*
 * Tests FINALIZE, the program that leads an account through the steps of a reconciliation and at
 * the end closes the statement or ends initial mode. StartClose and StartEndOfInitialMode fill the
 * station's block with the date, the balance and a stamp of the item file and stop at the final
 * question; the tests then answer it and look at the next program, the screen and the files. The
 * close reads the books again after the answer, so many tests change them between the start and
 * <Enter>. Where nothing may change, Books is taken beforehand and compared afterwards.
 */
#include <gmock/gmock.h>

#include <functional>

#include "support/postings.h"
#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* NotReconciled = "Your bank account did not reconcile.";
// Compared with the whole of row 25, so the leading blanks count.
constexpr const char* BooksChanged =
    "    The books changed after the reports.  Press <Enter> to print them again.";

void StartStep(Station& station, std::string_view step, std::string_view mode,
               std::string_view balanced) {
  // Mode "I" is initial mode; "X" is the mode the block shows once that has ended.
  station.SelectAccount(1, mode);
  station.block.SystemSettings.BalancedFlag() = balanced;
  station.block.RunParameter = step;
  station.Start("FINALIZE");
}

// Both stop at the question whether to reconcile, with the block as the reports leave it.
void StartClose(Station& station, const TestCompany& company, std::string_view date = "033188",
                std::string_view balance = "1170.00") {
  // The date takes 6 places and the padded balance 12. These are the 18 places that step 0 leaves
  // blank in the options test.
  station.block.ReportParameters = Join(Fit("GL Acct #1000.00", 78), date, PadLeft(balance, 12));
  // The stamp is taken now, so a later write to CBMAST counts as a change that the reports did not
  // show.
  station.block.ReportedItemFile = company.StampOf("CBMAST", "1000.00");
  StartStep(station, "30", "X", "Y");
}

void StartEndOfInitialMode(Station& station, const TestCompany& company) {
  station.block.ReportParameters =
      Join(Fit("GL Acct #1000.00", 78), "022988", PadLeft("1000.00", 12));
  station.block.ReportedItemFile = company.StampOf("CBMAST", "1000.00");
  StartStep(station, "20", "I", "Y");
}

// The three flags tell in turn whether an item is cleared, already counted in the checkbook
// balance, and posted. This deposit is cleared and posted but not yet counted.
const CheckbookMasterRecord ClearedDeposit =
    Item({.number = "1", .flags = "YNY", .amount = "250.00"});
const CheckbookMasterRecord ClearedCheck =
    Item({.kind = "WB", .number = "4", .flags = "YYY", .date = "880130", .amount = "80.00"});

// The bank had 1000.00, with a check of 80.00 outstanding, and has 1170.00 now.
void AddAMonth(TestCompany& company) {
  // The checkbook already allows for the outstanding check: 1000.00 - 80.00 = 920.00.
  company.Add(BankAccount({.checkbook_balance = "920.00"}));
  // Against a statement of 03/31/88 each item is a case of its own: 1 is counted and removed, 2 is
  // dated a day too late, 3 and 6 are not posted, 4 was counted before and is only removed, 5 is
  // counted but stays because it has not cleared, and 7 is of another account.
  company.Add(std::vector{
      ClearedDeposit,
      Item({.number = "2", .flags = "YNY", .date = "880401"}),
      Item({.number = "3", .flags = "YN "}),
      ClearedCheck,
      Item({.kind = "WR", .number = "5", .flags = "NNY", .date = "880331", .amount = "20.01"}),
      Item({.kind = "WW", .number = "6", .flags = "NN "}),
      Item({.account = "1010.00", .number = "7", .flags = "YNY"}),
  });
  // With two months kept before 03/31/88, history starts at 880131, so these two lie on either
  // side of the limit.
  company.Add(std::vector{HistoryOf(Item({.kind = "WB", .date = "880130", .amount = "80.00"})),
                          HistoryOf(Item({.date = "880131"}))});
}

const BankControlRecord TakenOver =
    BankAccount({.checkbook_balance = "920.00", .initial_mode = true});
// Counted but not cleared, which explains the difference between the bank's 1000.00 and the
// checkbook's 920.00.
const CheckbookMasterRecord BeginningCheck =
    Item({.kind = "WB", .flags = "NYY", .date = "880220", .amount = "80.00"});

// The history record is there to be removed: after initial mode has ended, only posted items may
// be found as history.
void AddATakeOver(TestCompany& company) {
  company.Add(TakenOver);
  company.Add(BeginningCheck);
  company.Add(HistoryOf(Item({.description = "Left over"})));
}

TEST(ReconciliationDriverTest, EachStepStartsTheNextProgram) {
  const struct {
    const char *step, *mode, *balanced, *state, *keys, *next, *next_state;
  } steps[] = {
      {"2", "X", "Y", "", "", "CSHALL", "3"},       {"2", "X", "N", "", "y", "CSHALL", "3"},
      {"2", "X", "N", "", "<Esc>", "MENU", ""},     {"10", "X", "Y", "3", "", "PROOFRPT", ""},
      {"20", "X", "Y", "", "", "SETTLIST", ""},     {"30", "X", "Y", "", "<Esc>", "MENU", ""},
      {"30", "X", "N", "", "<Enter>", "MENU", ""},  {"1", "I", "Y", "", "", "KVOROPTS", "INIT"},
      {"1", "I", " ", "", "y", "KVOROPTS", "INIT"}, {"1", "I", " ", "", "n", "MENU", ""},
      {"2", "I", "Y", "INIT", "", "PROOFRPT", "3"}, {"20", "I", " ", "3", "<Enter>", "MENU", ""},
      {"7", "X", "Y", "", "", "MENU", ""},
  };
  TestCompany company;
  AddAMonth(company);
  // One company serves all the rows, so the single comparison after the loop shows that none of
  // these runs wrote to the books.
  const std::vector<std::string> books = Books(company);
  for (const auto& each : steps) {
    SCOPED_TRACE(Join(each.step, each.mode, each.balanced, each.keys));
    Station station{company};
    station.block.ReportParameters = Join(Blanks(78), "033188     1170.00");
    station.block.ReportState = each.state;
    StartStep(station, each.step, each.mode, each.balanced);
    station.Type(each.keys);
    EXPECT_EQ(station.Next(), each.next);
    EXPECT_EQ(station.block.ReportState, each.next_state);
  }
  EXPECT_EQ(Books(company), books);
}

TEST(ReconciliationDriverTest, PreparesTheOptions) {
  TestCompany company;
  company.Add(TakenOver);
  Station station{company};
  StartStep(station, "0", "X", "Y");
  // NextProgram is not what Next() returns. For step 1 in initial mode the table above expects
  // Next() to be KVOROPTS, while the block names FINALIZE below.
  EXPECT_EQ(station.block.NextProgram, "CLEARING");
  EXPECT_EQ(station.block.SystemSettings.BalancedFlag(), "N");
  EXPECT_EQ(station.block.ReportParameters.substr(79), Blanks(18));

  // The same station goes on, so the date and balance expected here replace the blanks that step 0
  // left.
  StartStep(station, "1", "I", "Y");
  EXPECT_EQ(station.block.NextProgram, "FINALIZE");
  EXPECT_EQ(station.block.ReportParameters.substr(79), "022988     1000.00");
}

TEST(ReconciliationDriverTest, InInitialModeTheNoticeNamesTwoListings) {
  TestCompany company;
  company.Add(TakenOver);
  Station station{company};
  StartStep(station, "20", "I", " ");
  EXPECT_THAT(station.Text(), HasSubstr(R"(
      ┌────────────────────────────────────────────────────────────────┐
      │              Your bank account did not reconcile.              │
      │                                                                │
      │       Check the detail amounts on the following listings:      │
      │                 CASH ACCOUNT TOTAL                             │
      │                 BANK RECONCILIATION                            │
      └────────────────────────────────────────────────────────────────┘

                     Press any key to return to the menu.
)"));
}

TEST(ReconciliationCloseTest, CountsAndRemovesPostedItemsUpToTheStatement) {
  TestCompany company;
  AddAMonth(company);
  Station station{company};
  StartClose(station, company);
  // This touches the account and not CBMAST, so the stamp still holds. The new last number must
  // survive the close, which it would not if the close wrote back an account read before the
  // question.
  company.Rewrite(BankAccount({.last_number = "0001002", .checkbook_balance = "920.00"}));
  station.Type("<Enter>");

  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_EQ(station.TextAt(10, 14, 50), "01/30/88  Trans. no.       4         80.00");
  // The new checkbook balance is 920.00 + 250.00 - 20.01 = 1149.99. The check of 80.00 is not
  // taken off again, because the 920.00 already allows for it.
  EXPECT_EQ(company.Images("CBCTRL").front().substr(52),
            "00010020702880331     1149.99     1000.00     1170.00      920.00880131 ");
  std::vector<std::string> items;
  // The slice holds the last digit of the item number and its three flags. Item 5 shows the only
  // change among those that stay: its second flag goes from N to Y.
  for (const std::string& image : company.Images("CBMAST")) items.push_back(image.substr(15, 4));
  EXPECT_THAT(items, ElementsAre("2YNY", "3YN ", "5NYY", "6NN ", "7YNY"));
  // The removed items 1 and 4 leave no history of their own here.
  EXPECT_THAT(company.All<HistoryRecord>(), ElementsAre(HistoryOf(Item({.date = "880131"}))));
}

TEST(ReconciliationCloseTest, HistoryStartsTheRetentionBeforeTheStatement) {
  const struct {
    const char *statement, *retention, *start;
  } cases[] = {
      {"031588", "03", "871215"}, {"013188", "02", "871131"}, {"051009", "02", "090310"},
      {"031588", "  ", "880315"}, {"031500", "02", "000115"}, {"021500", "02", "000101"},
  };
  for (const auto& each : cases) {
    TestCompany company;
    BankControlRecord account = BankAccount({.statement_date = "000101"});
    account.HistoryRetentionMonths() = each.retention;
    company.Add(account);
    // Dated on the start itself, which must still be kept.
    company.Add(HistoryOf(Item({.date = each.start})));
    Station station{company};
    // There are no items, so the bank's balance has to be the 1000.00 it was before.
    StartClose(station, company, each.statement, "1000.00");
    station.Type("<Enter>");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_EQ(company.All<BankControlRecord>().front().HistoryStartDate(), each.start);
    EXPECT_EQ(company.Images("CBHIST").size(), 1U) << each.statement;
  }
}

TEST(ReconciliationCloseTest, AStatementIsClosedOnce) {
  TestCompany company;
  AddAMonth(company);
  Station first{company, 1};
  Station at_the_question{company, 2};
  Station still_printing{company, 3};
  StartClose(first, company);
  StartClose(at_the_question, company);
  first.Type("<Enter>");
  // Started after the first close, so its stamp is up to date and cannot be what stops it. The
  // station at the question holds the older stamp, and both must be refused.
  StartClose(still_printing, company);

  const std::vector<std::string> books = Books(company);
  for (Station* late : {&at_the_question, &still_printing}) {
    late->Type("<Enter>");
    EXPECT_THAT(late->Text(), HasSubstr(NotReconciled));
    EXPECT_EQ(Books(company), books);
  }
}

TEST(ReconciliationCloseTest, NothingIsClosedWhenAMarkWasTakenBackMeanwhile) {
  // Copied by value, so that taking back the mark leaves the shared constants as they are.
  for (CheckbookMasterRecord unmarked : {ClearedDeposit, ClearedCheck}) {
    TestCompany company;
    AddAMonth(company);
    Station station{company};
    StartClose(station, company);
    // Either change breaks the proof against 1170.00: without the deposit the bank would have
    // 1000.00 - 80.00 = 920.00, and without the check 1000.00 + 250.00 = 1250.00.
    unmarked.ClearedFlag() = "N";
    company.Rewrite(unmarked);
    const std::vector<std::string> books = Books(company);
    station.Type("<Enter>");
    // The initial-mode notice above does not name this listing, so finding it also shows that the
    // notice fits the mode.
    EXPECT_THAT(station.Text(), HasSubstr("CLEARED DEPOSITS & WITHDRAWALS"));
    EXPECT_EQ(Books(company), books);
    EXPECT_THAT(StationRecords(company), ElementsAre("001TST"));
  }
}

TEST(ReconciliationCloseTest, ABalanceThatOutgrowsItsFieldClosesNothing) {
  TestCompany company;
  AddAMonth(company);
  // The close would make this 999999999.99 + 250.00 - 20.01 = 1000000229.98, which is 13
  // characters for a field of 12.
  company.Rewrite(BankAccount({.checkbook_balance = "999999999.99"}));
  const std::vector<std::string> books = Books(company);
  Station station{company};
  StartClose(station, company);
  station.Type("<Enter>");
  EXPECT_THAT(station.Text(), HasSubstr(ReasonOf(ErrorOverflow)));
  EXPECT_EQ(Books(company), books);
}

TEST(ReconciliationCloseTest, WhicheverWriteFailsNothingChanges) {
  const struct {
    void (*arrange)(TestCompany&);
    void (*start)(Station&, const TestCompany&);
    int writes;
  } cases[] = {
      {AddAMonth,
       [](Station& station, const TestCompany& company) { StartClose(station, company); }, 5},
      {AddATakeOver, StartEndOfInitialMode, 3}};
  for (const auto& each : cases) {
    TestCompany company;
    each.arrange(company);
    // The company is shared by the inner runs. Each must leave the books as they were, or the next
    // would start from a half-made close.
    const std::vector<std::string> books = Books(company);
    for (int write = 1; write <= each.writes; ++write) {
      Station station{company};
      station.intercept = RefuseWrite(write);
      each.start(station, company);
      // Taken after the start and before the answer, because a successful end of initial mode
      // changes the mode in these settings.
      const SystemRecord settings = station.block.SystemSettings;
      station.Type("<Enter>");
      EXPECT_THAT(station.Text(), HasSubstr("Error 98"));
      EXPECT_EQ(Books(company), books) << write;
      EXPECT_EQ(station.block.SystemSettings, settings);
    }
  }
}

TEST(InitialModeTest, EndsWithThePostedItemsAsHistory) {
  TestCompany company;
  AddATakeOver(company);
  Station station{company};
  station.block.ReturnPath = {5, 3};
  StartEndOfInitialMode(station, company);
  const CheckbookMasterRecord taken_in = Item({.kind = "WR", .number = "0001234"});
  // Neither item upsets the proof, since neither is marked as counted. That is why the station
  // offers to print again instead of saying that the account did not reconcile.
  company.Add(std::vector{taken_in, Item({.flags = "NN "})});

  // The report did not show what came since, so it is printed again before anything changes.
  const std::vector<std::string> books = Books(company);
  station.Type("<Enter>");
  EXPECT_EQ(station.Row(25), BooksChanged);
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "PROOFRPT");
  EXPECT_EQ(Books(company), books);
  // Runs the reports again up to the final question; the <Enter> after it answers with a stamp
  // that includes the new items.
  station.StartChain("PROOFRPT");
  station.Type("<Enter>");

  EXPECT_EQ(station.Next(), MenuProgram);
  // The left-over record is gone, and the item that is not posted did not become history.
  EXPECT_THAT(company.All<HistoryRecord>(),
              ElementsAre(HistoryOf(BeginningCheck), HistoryOf(taken_in)));
  EXPECT_THAT(company.All<BankControlRecord>(),
              ElementsAre(BankAccount({.checkbook_balance = "920.00"})));
  EXPECT_EQ(station.block.SystemSettings.AccountMode(), "X");
  // The last entry, 3, has been taken off the path, and the places after 5 are zero.
  EXPECT_EQ(station.block.ReturnPath, (std::array<int, 9>{5}));
}

TEST(InitialModeTest, GoesOnWhenTheProofNoLongerHolds) {
  // The proof is 1000.00 - 80.00 = 920.00. Without the check the bank's side is 1000.00, a second
  // counted check lowers it further, and a statement of 999.00 gives 919.00. The third change
  // leaves the amounts alone but takes the account out of initial mode.
  const std::function<void(TestCompany&)> changes[] = {
      [](TestCompany& company) { company.Delete(BeginningCheck); },
      [](TestCompany& company) {
        company.Add(Item({.kind = "WB", .number = "2", .flags = "NYY"}));
      },
      [](TestCompany& company) { company.Rewrite(BankAccount({.checkbook_balance = "920.00"})); },
      [](TestCompany& company) {
        company.Rewrite(BankAccount(
            {.checkbook_balance = "920.00", .statement_balance = "999.00", .initial_mode = true}));
      },
  };
  for (const auto& change : changes) {
    TestCompany company;
    AddATakeOver(company);
    Station station{company};
    StartEndOfInitialMode(station, company);
    change(company);
    const std::vector<std::string> books = Books(company);
    station.Type("<Enter>");
    EXPECT_THAT(station.Text(), HasSubstr(NotReconciled));
    EXPECT_EQ(Books(company), books);
  }
}

// Another station deletes the account while the reports are printed, or while the close waits for
// its Enter. The user is told so, and nothing is closed.
TEST(ReconciliationDriverTest, SaysWhenAnotherStationHasDeletedTheAccount) {
  const struct {
    const char* what;
    std::function<void(Station&, const TestCompany&)> start;
    BankControlRecord account;
  } cases[] = {
      {"a close",
       [](Station& station, const TestCompany& company) { StartClose(station, company); },
       BankAccount({.checkbook_balance = "920.00"})},
      {"an end of initial mode",
       [](Station& station, const TestCompany& company) {
         StartEndOfInitialMode(station, company);
       },
       TakenOver},
      {"a step between the reports",
       [](Station& station, const TestCompany&) {
         station.block.ReportParameters = Join(Fit("GL Acct #1000.00", 78), "033188     1170.00");
         station.block.ReportState = "3";
         StartStep(station, "10", "X", "Y");
       },
       BankAccount({.checkbook_balance = "920.00"})},
      {"a report between the steps",
       [](Station& station, const TestCompany&) {
         station.SelectAccount();
         station.block.ReportParameters = Join(Fit("GL Acct #1000.00", 78), "033188     1170.00P");
         station.Start("PROOFRPT");
       },
       BankAccount({.checkbook_balance = "920.00"})},
  };
  for (const auto& [what, start, account] : cases) {
    SCOPED_TRACE(what);
    TestCompany company;
    // Called for their effects only: the account's own mode decides which books are set up, so
    // that Delete finds the account.
    account.InitialMode() ? AddATakeOver(company) : AddAMonth(company);
    Station station{company};
    // The order of events hangs on the wording of the case names. A case that should be at the
    // question before the deletion must begin with one of these two phrases.
    const bool at_the_question = std::string_view{what}.starts_with("a close") ||
                                 std::string_view{what}.starts_with("an end");
    if (at_the_question) start(station, company);
    company.Delete(account);
    const std::vector<std::string> books = Books(company);
    if (at_the_question) {
      station.Type("<Enter>");
    } else {
      start(station, company);
    }
    EXPECT_EQ(Trim(station.Row(25)),
              "Not closed: another station has deleted this account.  Press <Esc>.");
    station.Type("<Esc>");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_EQ(Books(company), books);
    // The last case asks for paper with "P", and even then nothing may reach the printer.
    EXPECT_THAT(company.PrintJobs(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace checkbook
