/*
 * Runs the posting program DWLEDGR, by itself and after the printed list that has to be confirmed,
 * and checks what it leaves in the books: posted items and lines, history records, mirror items of
 * transfers and the sums by account and period in CB2GL. Enter and EnterAMonth write unposted
 * entries, Post starts the posting directly, and PrintTheList stops at the question that comes
 * before it. Tests of disturbances post a second, undisturbed company as a reference and require
 * equal books in the end, however many attempts that took.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <functional>

#include "files/posting_lock.h"
#include "support/postings.h"
#include "support/records.h"
#include "support/report_pages.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// An unposted entry, with the bank's own line and one line against it.
void Enter(TestCompany& company, ItemFacts facts, std::string_view against) {
  // Overrides whatever the caller gave, because an item without these flags counts as posted and
  // would be passed over.
  facts.flags = "NN ";
  const CheckbookMasterRecord item = Item(facts);
  // A transfer counts as a deposit here: its bank line is debited and the line against it
  // credited. With 500.00 that is 500.00 in on 1000.00 and 500.00 out on 1010.00. The second line
  // swaps the two amounts, so each entry balances.
  const std::string_view in = item.IsDeposit() ? facts.amount : "0.00";
  const std::string_view out = item.IsDeposit() ? "0.00" : facts.amount;
  company.Add(item);
  company.Add(std::vector{Line(item, {"000", facts.account, in, out}),
                          Line(item, {"001", against, out, in})});
}

// A deposit of a closed period, a withdrawal and a transfer; one entry of April, and one of another
// account.
void EnterAMonth(TestCompany& company) {
  company.Add(std::vector{BankAccount(), BankAccount({.account = "1010.00"})});
  // The ledger stands at March 1988, which makes the deposit of February one of a closed period.
  company.InstallGeneralLedger({}, "8803");
  Enter(company, {.number = "0001002", .date = "880210", .amount = "250.10"}, "4000.00");
  Enter(company, {.kind = "WW", .number = "0001003", .amount = "40.05"}, "4000.00");
  Enter(company, {.kind = "DT", .number = "0001004", .date = "880331", .amount = "500.00"},
        "1010.00");
  Enter(company, {.number = "0001005", .date = "880401"}, "4000.00");
  Enter(company, {.account = "1010.00"}, "4000.00");
}

void Post(Station& station, std::string_view date = "033188") {
  station.SelectAccount();
  station.block.RunParameter = "10";
  // The posting date is read at a fixed place, after 78 characters, as month, day and year. Six
  // blanks there mean no limit.
  station.block.ReportParameters = Join(Blanks(78), date);
  station.Start("DWLEDGR");
}

// Prints the list of March's items, which then waits to be confirmed.
void PrintTheList(Station& station) {
  station.SelectAccount();
  station.block.ReportParameters = AccountParameters("033188 P");
  // The chain goes on from program to program, so that the answer to the report's question leads
  // to the posting itself.
  station.StartChain("DWPRINT");
}

// Account, class, type and number of each record that is chosen.
template <typename Record, typename Choose>
std::vector<std::string> Identities(const TestCompany& company, Choose choose) {
  std::vector<std::string> identities;
  for (const Record& record : company.All<Record>()) {
    // std::invoke lets the choice be a member function such as IsPosted or a lambda. The
    // identities come in file order, which can differ between the checkbook and the history.
    if (std::invoke(choose, record)) identities.emplace_back(record.Identity());
  }
  return identities;
}

std::vector<std::string> PostedItems(const TestCompany& company) {
  return Identities<CheckbookMasterRecord>(company, &CheckbookMasterRecord::IsPosted);
}

std::vector<std::string> HistoryItems(const TestCompany& company) {
  return Identities<HistoryRecord>(company, [](const auto&) { return true; });
}

TEST(MiscPostingTest, TheMenusStepAsksForAnAccountAndThenForTheReport) {
  TestCompany company;
  company.Add(BankAccount());
  // One station serves all three starts. Its block carries the parameters from step to step, so
  // the order of the starts is part of the test.
  Station station{company};
  station.block.RunParameter = "0";
  station.Start("DWLEDGR");
  EXPECT_EQ(station.Next(), "BANKPIK");
  EXPECT_EQ(station.block.NextProgram, "DWLEDGR");

  station.SelectAccount();
  station.Start("DWLEDGR");
  EXPECT_EQ(station.Next(), "KVOROPTS");
  EXPECT_EQ(station.block.NextProgram, "DWPRINT");
  // Fixed width: one byte FF and a text filled up to 84 characters, 85 in all. The programs that
  // follow find their values by position, so the padding counts.
  EXPECT_EQ(
      station.block.ReportParameters,
      "\xFF" + Fit("   GL Acct #1000.00  Operating account               Bank # 12-345-678", 84));

  station.Start("DWLEDGR");  // with the "2" that was meant for the report
  EXPECT_EQ(station.Next(), MenuProgram);
}

TEST(MiscPostingTest, PostsTheAccountsEntriesUpToTheDateAndOnlyOnce) {
  TestCompany company;
  EnterAMonth(company);
  Station station{company};
  Post(station);

  EXPECT_EQ(station.Next(), MenuProgram);
  // The withdrawal is dated before the transfer but posted last: items go in file order, with
  // class D before class W.
  EXPECT_EQ(station.TextAt(13, 19, 50), "Posting Transaction Number :  0001003 880315");
  // The last of these was not entered by anyone. It is the mirror of transfer 0001004 in the other
  // account, of class W because the money left there, with T in place of the number's first digit.
  // The entry of April is not in the list.
  EXPECT_THAT(PostedItems(company), ElementsAre("1000.00DD0001002", "1000.00DT0001004",
                                                "1000.00WW0001003", "1010.00WTT001004"));
  EXPECT_THAT(HistoryItems(company), testing::UnorderedElementsAreArray(PostedItems(company)));
  // The deposit of February is summed in 8803, as its own period is closed: 250.10 + 500.00 =
  // 750.10 on 1000.00, against the withdrawal's 40.05.
  EXPECT_THAT(company.Images("CB2GL"), ElementsAre("1000.008803750.10      40.05       ",
                                                   "1010.008803        0.00      500.00",
                                                   "4000.00880340.05       250.10      "));
  EXPECT_EQ(TrimRight(company.Images("CBMAST").back()),
            "1010.00WTT001004NNY8803880331880331500.00      Item");
  EXPECT_EQ(company.All<GlDistributionRecord>().front().AccountingPeriod(), "8803");

  const std::vector<std::string> books = Books(company);
  // A second run finds nothing unposted up to the date, so not a byte of the books may change.
  Post(station);
  EXPECT_EQ(Books(company), books);
}

TEST(MiscPostingTest, WithoutDateOrLedgerEverythingIsPostedInItsOwnPeriod) {
  TestCompany company;
  EnterAMonth(company);
  Station station{company};
  // The company still has its ledger files; the station's own switch decides. Without it no period
  // is closed, so February stays in 8802, and without a date the entry of April is posted too.
  station.block.GLInstalled = false;
  Post(station, "      ");
  EXPECT_THAT(company.Images("CB2GL"), testing::IsSupersetOf({
                                           "4000.008802        0.00      250.10",
                                           "4000.008804        0.00      100.00",
                                       }));
}

TEST(MiscPostingTest, ManyLinesOfAClosedPeriodAreEachSummedOnce) {
  TestCompany company;
  company.Add(BankAccount());
  company.InstallGeneralLedger({}, "8803");
  std::vector<GlDistributionRecord> lines;
  // The 600 lines of January move to period 8803 as they are posted, next to 100 lines that are
  // there already. A moved line must not be met and added a second time: 700 times 0.01 is 7.00.
  for (int n = 0; n < 700; ++n) {
    const auto item = Item({.flags = "NN ", .date = n < 600 ? "880115" : "880315"});
    lines.push_back(Line(item, {.line = ZeroFilled(n, 3), .debit = "0.01"}));
  }
  company.Add(lines);
  Station station{company};
  Post(station);
  EXPECT_THAT(company.Images("CB2GL"), ElementsAre("4000.0088037.00        0.00        "));
}

TEST(MiscPostingTest, ATotalThatOutgrowsItsFieldStopsThePosting) {
  TestCompany company;
  company.Add(BankAccount());
  const CheckbookMasterRecord entry = Item({.flags = "NN "});
  // The amount field is 12 characters wide and 999999999.99 fills it. Adding 0.02 gives
  // 1000000000.01, which needs 13. The posting must stop with the overflow error and leave the
  // first sum as it is, not cut short.
  company.Add(std::vector{Line(entry, {.line = "001", .debit = "999999999.99"}),
                          Line(entry, {.line = "002", .debit = "0.02"})});
  Station station{company};
  Post(station);
  EXPECT_THAT(station.Text(), HasSubstr(ReasonOf(ErrorOverflow)));
  EXPECT_THAT(company.Images("CB2GL"), ElementsAre(Fit("4000.008803999999999.99", 35)));
}

TEST(MiscPostingTest, AMirrorItemTakesTheFirstFreeVariationOfItsNumber) {
  TestCompany company;
  company.Add(std::vector{BankAccount(), BankAccount({.account = "1010.00"})});
  // Takes T000123, the number the first mirror item would get. It is posted already but was not
  // put into the history, which is why the last check finds just the other two there.
  company.Add(Item({.account = "1010.00", .kind = "DT", .number = "T000123"}));
  const CheckbookMasterRecord transfer = Item({.kind = "DT", .number = "0000123", .flags = "NN "});
  // Two lines of one transfer go to the same account, and each needs a mirror item of its own.
  // With T000123 taken, a letter replaces the second character: TA00123, then TB00123. The lines
  // debit 1010.00, so the mirrors are of class D.
  company.Add(std::vector{Line(transfer, {"001", "1010.00", "100.00"}),
                          Line(transfer, {"002", "1010.00", "100.00"})});
  Station station{company};
  Post(station);
  EXPECT_THAT(PostedItems(company),
              ElementsAre("1010.00DTT000123", "1010.00DTTA00123", "1010.00DTTB00123"));
  EXPECT_THAT(HistoryItems(company), ElementsAre("1010.00DTTA00123", "1010.00DTTB00123"));
}

// Another station deleted the other account after the list was printed: the transfer keeps its
// item and every line unposted, and is posted whole once the account is back.
TEST(MiscPostingTest, ATransferToAnAccountThatIsGoneWaitsWholeForIt) {
  // The check for the other bank account must not depend on the ledger, so both settings go
  // through the same steps.
  for (const bool ledger : {true, false}) {
    SCOPED_TRACE(ledger);
    TestCompany undisturbed;
    EnterAMonth(undisturbed);
    Station reference{undisturbed};
    reference.block.GLInstalled = ledger;
    Post(reference);

    TestCompany company;
    EnterAMonth(company);
    company.Delete(BankAccount({.account = "1010.00"}));
    Station station{company};
    station.block.GLInstalled = ledger;
    Post(station);
    EXPECT_EQ(Trim(station.Row(25)),
              "Transfer 0001004 not posted: there is no bank account 1010.00.  Press <Enter>.");
    station.Type("<Enter>");
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_THAT(PostedItems(company), ElementsAre("1000.00DD0001002", "1000.00WW0001003"));
    EXPECT_THAT(HistoryItems(company), testing::UnorderedElementsAreArray(PostedItems(company)));
    // Two lines each for the deposit and the withdrawal. The transfer's line on 1000.00 must be
    // missing here although that account exists, as half a transfer would put the books out of
    // balance.
    EXPECT_THAT(Identities<GlDistributionRecord>(company, &GlDistributionRecord::IsPosted),
                testing::UnorderedElementsAre("1000.00DD0001002", "1000.00DD0001002",
                                              "1000.00WW0001003", "1000.00WW0001003"));
    for (const std::string& summary : company.Images("CB2GL")) {
      EXPECT_FALSE(summary.starts_with("1010.00")) << summary;
    }

    // An account that is back but still in initial mode cannot take the mirror item either, and
    // the message gives that as the reason.
    company.Add(BankAccount({.account = "1010.00", .initial_mode = true}));
    Post(station);
    EXPECT_EQ(Trim(station.Row(25)),
              "Transfer 0001004 not posted: 1010.00 is in initial mode.  Press <Enter>.");
    station.Type("<Enter>");
    EXPECT_THAT(PostedItems(company), ElementsAre("1000.00DD0001002", "1000.00WW0001003"));

    company.Delete(BankAccount({.account = "1010.00"}));
    company.Add(BankAccount({.account = "1010.00"}));
    Post(station);
    EXPECT_EQ(station.Row(25), "");
    // Posting the transfer in a later run must give the same sums as posting everything at once.
    EXPECT_EQ(Books(company), Books(undisturbed));
  }
}

// Another station writes while the list waits to be confirmed. When it changed what the list
// showed, nothing is posted then, and the list is printed again, with its date, before anything
// is. Anything else lets the list be posted at once, and an entry stored after it, of whatever
// date, waits unposted for the next list.
TEST(MiscPostingTest, PostsWhatWasListedUnlessThatChanged) {
  // Serves to point at the stored withdrawal. Its amount is the default and not the 40.05 on file,
  // yet Delete and Rewrite reach the right records, since they go by the key.
  const CheckbookMasterRecord withdrawal =
      Item({.kind = "WW", .number = "0001003", .flags = "NN "});
  const CheckbookMasterRecord other = Item({.account = "1010.00", .flags = "NN "});
  const struct {
    const char* what;
    std::function<void(TestCompany&)> change;
    bool refused;
  } changes[] = {
      {"a listed entry changed",
       [](TestCompany& company) {
         company.Rewrite(Item({.kind = "WW", .number = "0001003", .flags = "NN ", .amount = "4"}));
       },
       true},
      {"a listed entry deleted", [&](TestCompany& company) { company.Delete(withdrawal); }, true},
      {"a listed line changed",
       [&](TestCompany& company) {
         company.Rewrite(Line(withdrawal, {.debit = "40.00", .credit = "0.00"}));
       },
       true},
      {"a line added to a listed entry",
       [&](TestCompany& company) {
         company.Add(Line(withdrawal, {.line = "002", .debit = "1.00"}));
       },
       true},
      {"a line of another date added to a listed entry",
       [&](TestCompany& company) {
         // The line has a date of its own, earlier than its entry's. The comparison must therefore
         // go by the entry a line belongs to and not by the date in the line.
         GlDistributionRecord line = Line(withdrawal, {.line = "002", .debit = "1.00"});
         line.TransactionDate() = "880301";
         company.Add(line);
       },
       true},
      {"the lines of an entry stored before the entry",
       [](TestCompany& company) {
         // Lines without their entry are what is seen while another station is halfway through
         // storing. They belong to nothing on the list, so they do not count as a change to it.
         const CheckbookMasterRecord item = Item({.number = "0001006", .flags = "NN "});
         company.Add(std::vector{Line(item, {"000", "1000.00", "100.00", "0.00"}),
                                 Line(item, {"001", "4000.00", "0.00", "100.00"})});
       },
       false},
      {"an entry stored, dated before the listed ones",
       [](TestCompany& company) {
         Enter(company, {.number = "0001006", .date = "880201"}, "4000.00");
       },
       false},
      {"an entry stored, dated after the posting date",
       [](TestCompany& company) {
         Enter(company, {.kind = "WW", .number = "0001007", .date = "880402"}, "4000.00");
       },
       false},
      {"a check of the account taken in",
       [](TestCompany& company) { company.Add(Item({.kind = "WR", .number = "0005001"})); }, false},
      {"another account's entry stored",
       [](TestCompany& company) {
         Enter(company, {.account = "1010.00", .number = "0001009"}, "4000.00");
       },
       false},
      {"another account's entry changed",
       [](TestCompany& company) {
         company.Rewrite(Item({.account = "1010.00", .flags = "NN ", .amount = "7.00"}));
       },
       false},
      {"another account's line added",
       [&](TestCompany& company) { company.Add(Line(other, {.line = "002", .debit = "1.00"})); },
       false},
  };
  for (const auto& [what, change, refused] : changes) {
    SCOPED_TRACE(what);
    // A refused list is posted as it is printed again; any other as it was printed first.
    TestCompany undisturbed;
    EnterAMonth(undisturbed);
    // For a refused list the change is part of what is posted in the end, so the reference gets it
    // first. Otherwise it must wait unposted, so the reference gets it after its posting.
    if (refused) change(undisturbed);
    Station reference{undisturbed};
    Post(reference);
    if (!refused) change(undisturbed);

    TestCompany company;
    EnterAMonth(company);
    Station station{company};
    PrintTheList(station);
    ASSERT_THAT(station.Text(), HasSubstr("Did the report print correctly ?"));
    change(company);
    // Taken after the change, so that the comparison below shows what the refused posting did and
    // not what the other station wrote.
    const std::vector<std::string> books = Books(company);
    station.Type("y");
    if (refused) {
      EXPECT_EQ(Trim(station.Row(25)), ChangedSinceListed);
      EXPECT_EQ(Books(company), books);
      station.Type("<Enter>");
      ASSERT_THAT(station.Text(), HasSubstr("Did the report print correctly ?"));
      station.Type("y");
    }
    EXPECT_EQ(station.Next(), MenuProgram);
    EXPECT_EQ(Books(company), Books(undisturbed));
    EXPECT_EQ(company.PrintJobs().size(), refused ? 2U : 1U);
  }
}

// The listed account was deleted at another station, and BANKPIK had another one chosen.
TEST(MiscPostingTest, PostsNoAccountThatWasNotListed) {
  TestCompany company;
  EnterAMonth(company);
  Station station{company};
  PrintTheList(station);
  // With 1000.00 gone the answer leads to BANKPIK, where <Enter> takes 1010.00. The confirmation
  // was for the list of 1000.00, so nothing may be posted until a list of the new account has been
  // printed and confirmed.
  company.Delete(BankAccount());
  station.Type("y");
  ASSERT_EQ(station.HandOvers().back(), "BANKPIK");
  station.Type("<Enter>");
  EXPECT_EQ(Trim(station.Row(25)), ChangedSinceListed);
  EXPECT_THAT(HistoryItems(company), testing::IsEmpty());

  station.Type("<Enter>");
  EXPECT_THAT(company.PrintJobs().back(), HasSubstr("Cash Account 1010.00"));
  station.Type("y");
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_THAT(HistoryItems(company), ElementsAre("1010.00DD0001001"));
}

TEST(MiscPostingTest, WhicheverWriteFailsTheNextPostingCompletesTheBooks) {
  TestCompany undisturbed;
  EnterAMonth(undisturbed);
  Station reference{undisturbed};
  Post(reference);

  // That makes 6 + 12 + 2 = 20 writes: three items, six lines and one mirror item, at two writes
  // each.
  constexpr int Writes = 3 * 2 + 6 * 2 + 2;  // items, lines, the mirror item
  for (int write = 1; write <= Writes; ++write) {
    SCOPED_TRACE(write);
    TestCompany company;
    EnterAMonth(company);
    Station station{company};
    station.intercept = RefuseWrite(write);
    Post(station);
    ASSERT_THAT(station.Text(), HasSubstr("Error 98"));
    // An item's two writes succeed or fail together, so history and posted items have the same
    // number wherever the refusal falls. If write 1 or 2 is refused nothing is posted yet; from
    // write 3 on the first item is complete and kept.
    EXPECT_EQ(HistoryItems(company).size(), PostedItems(company).size());
    EXPECT_EQ(PostedItems(company).empty(), write <= 2);
    station.Type("<Enter>");

    // The same station goes on, and this run must pick up what is left without adding again what
    // the first run had summed.
    Post(station);
    EXPECT_EQ(Books(company), Books(undisturbed));
    EXPECT_THAT(StationRecords(company),
                ElementsAre("001TST\6CBCTRL  \6CBMAST  \6CBHIST  \7CBGLDET \5CB2GL", "001TST"));
  }
}

TEST(MiscPostingDeathTest, AKilledPostingLeavesNothingBehind) {
  TestCompany company;
  EnterAMonth(company);
  const std::vector<std::string> books = Books(company);
  Station station{company};
  // Post runs in a child process, which dies at the tenth write, and the parent then looks at the
  // files on disk. Unlike a refused write, which keeps the items completed before it, a killed
  // posting must leave the books exactly as they were.
  station.intercept = KillAtWrite(10);
  EXPECT_EXIT(Post(station), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Books(company), books);
}

}  // namespace
}  // namespace checkbook
