#include <gmock/gmock.h>

#include "support/postings.h"
#include "support/records.h"
#include "support/report_pages.h"
#include "support/station.h"

// The postings and the reconciliation, each from the menu's start through options and reports and
// back to the menu.

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The amount at the end of the report's line that begins with the label.
Money Printed(const std::string& report, const std::string& label) {
  const std::size_t line = report.find('\n' + label);
  EXPECT_NE(line, std::string::npos) << label << " in\n" << report;
  return Money::Parse(report.substr(line + 68, AmountWidth));
}

class MonthEndTest : public testing::Test {
 protected:
  MonthEndTest() {
    BankControlRecord account = BankAccount();
    account.HistoryRetentionMonths() = "01";
    company_.Add(account);
    station_.SelectAccount();
  }

  void Enter(ItemFacts facts) {
    facts.flags = "NN ";
    company_.Add(Item(facts));
  }

  void RunFromMenu(std::string_view program, std::string_view keys) {
    station_.block.RunParameter = "0";
    station_.StartChain(program);
    station_.Type(keys);
    ASSERT_EQ(station_.Next(), MenuProgram) << station_.Text();
  }

  void PostItems(std::string_view date) { RunFromMenu("DWLEDGR", Join(date, "<Enter>P<Enter>y")); }
  void PostTransfers() { RunFromMenu("XFERSIN", "<Enter>y<Enter><Enter>"); }

  BankControlRecord Account() const { return company_.All<BankControlRecord>().front(); }

  Money RegisterBalance() const {
    Money balance = Money::Parse(Account().HistoryOpeningBalance());
    for (const HistoryRecord& record : company_.All<HistoryRecord>()) {
      balance += SignedAmount(record);
    }
    return balance;
  }

  // Closes a statement, and holds the new checkbook balance against the three reports.
  void Reconcile(std::string_view date, std::string_view ending_balance, std::string_view marks,
                 std::string_view checkbook_balance) {
    const Money register_before = RegisterBalance();
    RunFromMenu("FINALIZE",
                Join(date, "<Enter>", ending_balance, "<Enter>P<Enter>", marks, "<F9><Enter>"));
    EXPECT_THAT(station_.HandOvers(),
                ElementsAre("KVOROPTS", "CLEARING", "FINALIZE", "CSHALL", "FINALIZE", "PROOFRPT",
                            "FINALIZE", "SETTLIST", "FINALIZE", MenuProgram));

    const Money balance = Money::Parse(Account().CheckbookBalance());
    const std::vector<std::string> jobs = company_.PrintJobs();
    EXPECT_EQ(balance.Text(), checkbook_balance);
    EXPECT_EQ(balance, Printed(jobs.end()[-3], "Ending Checkbook Cash Account Total"));
    EXPECT_EQ(balance, Printed(jobs.end()[-2], "Adjusted Bank Statement Balance"));
    EXPECT_EQ(RegisterBalance(), register_before);
  }

  // A reconciliation of March, with one of two deposits cleared, up to its last question.
  void ReachTheClose() {
    company_.Add(std::vector{Item({.number = "1"}), Item({.number = "2"})});
    station_.block.RunParameter = "0";
    station_.StartChain("FINALIZE");
    station_.Type("033188<Enter>1100<Enter>P<Enter>+<F9>");
    ASSERT_THAT(station_.Row(25), HasSubstr("Press <Enter> to reconcile"));
  }

  // The Enter that ReachTheClose awaits closes March, with the reports printed once.
  void ExpectClosedAtTheFirstRound() {
    station_.Type("<Enter>");
    ASSERT_EQ(station_.Next(), MenuProgram) << station_.Text();
    EXPECT_THAT(station_.HandOvers(),
                ElementsAre("KVOROPTS", "CLEARING", "FINALIZE", "CSHALL", "FINALIZE", "PROOFRPT",
                            "FINALIZE", "SETTLIST", "FINALIZE", MenuProgram));
    EXPECT_EQ(Trim(Account().CheckbookBalance()), "1200.00");
    EXPECT_EQ(Account().StatementDate(), "880331");
  }

  // Payables deliver, and another station takes in what they delivered.
  void TakeInAtAnotherStation(const TransferInRecord& delivery) {
    Station payables{company_, 2};
    payables.SelectAccount();
    company_.Add(delivery);
    payables.block.RunParameter = "0";
    payables.StartChain("XFERSIN");
    payables.Type("<Enter>y<Enter><Enter>");
    ASSERT_EQ(payables.Next(), MenuProgram) << payables.Text();
  }

  TestCompany company_;
  Station station_{company_};
};

TEST_F(MonthEndTest, TheItemsThatWereListedArePosted) {
  Enter({.number = "0001002"});
  Enter({.number = "0001003", .date = "880401"});
  PostItems("033188");
  EXPECT_THAT(station_.HandOvers(), ElementsAre("KVOROPTS", "DWPRINT", "DWLEDGR", MenuProgram));
  EXPECT_THAT(company_.PrintJobs(),
              ElementsAre(AllOf(HasSubstr("0001002"), Not(HasSubstr("0001003")))));
  EXPECT_THAT(company_.All<HistoryRecord>(), ElementsAre(HistoryOf(Item({.number = "0001002"}))));
}

TEST_F(MonthEndTest, TheTransfersThatWereListedAreTakenIn) {
  const ItemFacts check{.kind = "WR", .number = "0005001"};
  company_.Add(PostRecord(check));
  PostTransfers();
  EXPECT_THAT(station_.HandOvers(), ElementsAre("KVOROPTS", "XFERRPT", "XFERSIN", MenuProgram));
  EXPECT_THAT(company_.PrintJobs(), ElementsAre(HasSubstr("0005001")));
  EXPECT_THAT(company_.All<HistoryRecord>(), ElementsAre(HistoryOf(Item(check))));
}

TEST_F(MonthEndTest, ARecordOfAnUnknownAccountIsDroppedOnlyOnceItWasListed) {
  const TransferInRecord late = PostRecord({.account = "0999.00"});
  company_.Add(std::vector{late, PostRecord()});

  // Listed into the report file, which nobody is shown, and with no warning.
  station_.block.ReportParameters = "S";
  station_.StartChain("XFERRPT");
  station_.Type("y<Enter>x");
  ASSERT_EQ(station_.Next(), MenuProgram) << station_.Text();
  EXPECT_THAT(company_.All<TransferInRecord>(), ElementsAre(late));

  RunFromMenu("XFERSIN", "<Enter>y<Enter*3>");
  EXPECT_THAT(company_.Images("CBPOST"), testing::IsEmpty());
}

TEST_F(MonthEndTest, TheNextStatementPutsAMistypedYearRight) {
  company_.Add(std::vector{Item({.number = "1"}), Item({.number = "2"})});
  RunFromMenu("FINALIZE", "033198<Enter>y1100<Enter>P<Enter>+<F9><Enter>");
  EXPECT_EQ(Account().StatementDate(), "980331");
  RunFromMenu("FINALIZE", "033188<Enter>y1100<Enter>P<Enter><F9><Enter>");
  EXPECT_EQ(Account().StatementDate(), "880331");
  EXPECT_EQ(Trim(Account().CheckbookBalance()), "1200.00");
}

TEST_F(MonthEndTest, ALaterStatementThatWasClosedMeanwhileStands) {
  company_.Add(Item());
  const BankControlRecord theirs = BankAccount({.statement_date = "880430"});
  for (const auto& [first, keys] :
       {std::pair{"FINALIZE", "033188<Enter>1000<F9><F9>"}, {"CLEARING", "<F9>"}}) {
    company_.Rewrite(BankAccount());
    Station station{company_};
    station.SelectAccount();
    station.block.ReportParameters = AccountParameters("033188     1000.00S");
    station.StartChain(first);
    station.Type(keys);
    company_.Rewrite(theirs);  // while the reports are shown
    station.Type("<Enter*4>");
    EXPECT_THAT(station.Text(), HasSubstr("did not reconcile")) << first;
    EXPECT_EQ(Account(), theirs);
  }
}

// Another station takes in a check of the month while the close waits for its Enter. The close
// would count it, so the reports come first.
TEST_F(MonthEndTest, ACheckTakenInAfterTheReportsIsPrintedBeforeItIsClosed) {
  ASSERT_NO_FATAL_FAILURE(ReachTheClose());
  ASSERT_NO_FATAL_FAILURE(
      TakeInAtAnotherStation(PostRecord({.kind = "WR", .number = "0005001", .date = "880325"})));

  const std::vector<std::string> books = Books(company_);
  station_.Type("<Enter>");
  EXPECT_EQ(Trim(station_.Row(25)),
            "The books changed after the reports.  Press <Enter> to print them again.");
  EXPECT_EQ(Books(company_), books);
  station_.Type("<Enter><Enter>");
  ASSERT_EQ(station_.Next(), MenuProgram) << station_.Text();
  EXPECT_THAT(station_.HandOvers(),
              ElementsAre("KVOROPTS", "CLEARING", "FINALIZE", "CSHALL", "FINALIZE", "PROOFRPT",
                          "FINALIZE", "SETTLIST", "FINALIZE", "CSHALL", "FINALIZE", "PROOFRPT",
                          "FINALIZE", "SETTLIST", "FINALIZE", MenuProgram));

  const Money balance = Money::Parse(Account().CheckbookBalance());
  const std::vector<std::string> jobs = company_.PrintJobs();
  EXPECT_EQ(balance.Text(), "1100.00");
  EXPECT_THAT(jobs.end()[-3], HasSubstr("0005001"));
  EXPECT_EQ(balance, Printed(jobs.end()[-3], "Ending Checkbook Cash Account Total"));
  EXPECT_EQ(balance, Printed(jobs.end()[-2], "Adjusted Bank Statement Balance"));
}

// Meanwhile a colleague enters and takes in items of another account: the close goes through at
// once.
TEST_F(MonthEndTest, WorkOnAnotherAccountLetsTheCloseThrough) {
  company_.Add(BankAccount({.account = "1010.00"}));
  ASSERT_NO_FATAL_FAILURE(ReachTheClose());
  ASSERT_NO_FATAL_FAILURE(TakeInAtAnotherStation(
      PostRecord({.account = "1010.00", .kind = "WR", .number = "0005001"})));
  company_.Add(Item({.account = "1010.00", .number = "0001009", .flags = "NN "}));
  company_.Rewrite(BankAccount({.account = "1010.00", .last_number = "0001009"}));
  ExpectClosedAtTheFirstRound();
}

// Meanwhile a clerk enters a deposit of today in the same account, and a check dated after the
// statement is taken in: neither is of the statement, so the close goes through at once, and
// leaves both open and uncounted.
TEST_F(MonthEndTest, ItemsAfterTheStatementLetTheCloseThrough) {
  ASSERT_NO_FATAL_FAILURE(ReachTheClose());
  Enter({.number = "0001009", .date = "880402", .amount = "70.00"});
  company_.Rewrite(BankAccount({.last_number = "0001009"}));
  ASSERT_NO_FATAL_FAILURE(
      TakeInAtAnotherStation(PostRecord({.kind = "WR", .number = "0005001", .date = "880401"})));
  ASSERT_NO_FATAL_FAILURE(ExpectClosedAtTheFirstRound());
  std::vector<std::string> open_after;
  for (const CheckbookMasterRecord& item : company_.All<CheckbookMasterRecord>()) {
    if (item.TransactionDate() > "880331" && !item.IsCounted())
      open_after.emplace_back(item.Identity());
  }
  EXPECT_THAT(open_after, ElementsAre("1000.00DD0001009", "1000.00WR0005001"));
}

TEST_F(MonthEndTest, TwoClosesAgreeWithTheirReports) {
  // March: the deposit clears, one check is voided at once, and two stay outstanding.
  Enter({.number = "0001002", .amount = "250.10"});
  PostItems("033188");
  Enter({.kind = "WW", .number = "0001003", .date = "880330", .amount = "9.99"});
  company_.Add(std::vector{PostRecord({.kind = "WR", .number = "0005001", .amount = "100.00"}),
                           PostRecord({.kind = "DV", .number = "0005001", .amount = "100.00"}),
                           PostRecord({.kind = "WR", .number = "0005002", .amount = "40.05"}),
                           PostRecord({.kind = "WR", .number = "0005003", .amount = "30.00"})});
  PostTransfers();
  Reconcile("033188", "1250.10", "+", "1180.05");

  // April: March's late entry is posted, and a counted check is voided. Everything clears.
  Enter({.number = "0001004", .date = "880410", .amount = "0.01"});
  PostItems("043088");
  company_.Add(
      PostRecord({.kind = "DV", .number = "0005003", .date = "880405", .amount = "30.00"}));
  PostTransfers();
  station_.now = {1988, 5, 2};
  Reconcile("043088", "1200.07", "<Ins>", "1200.07");

  EXPECT_THAT(company_.Images("CBMAST"), testing::IsEmpty());
  EXPECT_EQ(Trim(Account().HistoryOpeningBalance()), "1180.05");
}

TEST_F(MonthEndTest, ProvedBeginningItemsEndTheInitialMode) {
  company_.Rewrite(BankAccount({.checkbook_balance = "920.00", .initial_mode = true}));
  company_.Add(Item({.kind = "WB", .flags = "NYY", .date = "880220", .amount = "80.00"}));
  station_.SelectAccount(1, "I");
  station_.block.SystemSettings.BalancedFlag() = "Y";
  station_.block.RunParameter = "1";
  station_.StartChain("FINALIZE");
  station_.Type("P<Enter><Enter>");

  EXPECT_THAT(station_.HandOvers(),
              ElementsAre("KVOROPTS", "FINALIZE", "PROOFRPT", "FINALIZE", MenuProgram));
  EXPECT_FALSE(Account().InitialMode());
  EXPECT_EQ(RegisterBalance().Text(), "920.00");
}

}  // namespace
}  // namespace checkbook
