/*
 * Drives the posting program XFERSIN for a test company and checks which delivered transfer
 * records reach the books, stay in CBPOST or are dropped. A test fills the company, starts the
 * program at a station, types keys at its prompts and then reads CBMAST, CBHIST and CBPOST back.
 * Run parameter 10 leads straight to the posting, while 0 with StartChain goes through the list
 * first. The list matters, because the record of an unknown account is dropped after it has been
 * listed and kept otherwise. The station's intercept brings in the refused writes, the delivery at
 * the commit and the kill.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <functional>

#include "files/posting_lock.h"
#include "support/postings.h"
#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Types the answer to the first prompt and no more, so the program is left at its closing message
// or at an error, and the caller can read the screen before typing on.
void Post(Station& station, std::string_view answer = "<Enter>") {
  station.block.RunParameter = "10";
  station.Start("XFERSIN");
  station.Type(answer);
}

// Class, type, number and the three flags.
std::vector<std::string> Items(const TestCompany& company) {
  std::vector<std::string> items;
  for (const std::string& image : company.Images("CBMAST")) {
    // Seven characters of account number come first, so 1000.00DA0001001NNY gives DA0001001 NNY.
    items.push_back(Join(image.substr(7, 9), ' ', image.substr(16, 3)));
  }
  return items;
}

void DeliverABatch(TestCompany& company) {
  company.Add(BankAccount());
  // The deposit, the void and the check belong to the account on file; the fourth record names one
  // that is not. The void and the check share 0001234, so taking in the pair has to leave both
  // flagged YNY.
  company.Add(std::vector{PostRecord({.kind = "DA", .effective_date = "880322"}),
                          PostRecord({.kind = "DV", .number = "0001234"}),
                          PostRecord({.kind = "WR", .number = "0001234"}),
                          PostRecord({.account = "0999.00"})});
}

// No list went before, so none named the record of the unknown account.
TEST(TransferPostingTest, TakesInTheRecordsOfKnownAccountsAndKeepsTheUnlisted) {
  TestCompany company;
  DeliverABatch(company);
  Station station{company};
  // Esc gives the posting up, so the four records must still be there for the second try.
  Post(station, "<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_EQ(company.Images("CBPOST").size(), 4U);

  Post(station);
  EXPECT_EQ(Trim(station.Row(12)), "Posting is complete.  Press any key to return to the menu.");
  station.Type("x");
  EXPECT_EQ(station.Next(), MenuProgram);
  // The check has Y in its first flag because of the void with its number; nothing voids the
  // deposit, which keeps N.
  EXPECT_THAT(Items(company), ElementsAre("DA0001001 NNY", "DV0001234 YNY", "WR0001234 YNY"));
  // The master image holds the date 880315 and the effective date 880322, the history image just
  // the former.
  EXPECT_EQ(TrimRight(company.Images("CBMAST").front()),
            "1000.00DA0001001NNY    880315880322      100.00Item");
  EXPECT_EQ(TrimRight(company.Images("CBHIST").front()), "1000.00DA0001001880315      100.00Item");
  EXPECT_THAT(company.All<TransferInRecord>(), ElementsAre(PostRecord({.account = "0999.00"})));
}

// The beginning check is stored as 101 behind four blanks while the void says 0000101, so blanks
// and leading zeros must count alike. The first flag of the check goes from N to Y and the other
// two stay.
TEST(TransferPostingTest, AVoidFindsABeginningCheckWhoseNumberHasNoLeadingZeros) {
  TestCompany company;
  company.Add(BankAccount());
  company.Add(Item({.kind = "WB", .number = "101", .flags = "NYY"}));
  company.Add(PostRecord({.kind = "DV", .number = "0000101"}));
  Station station{company};
  Post(station);
  EXPECT_THAT(Items(company), ElementsAre("DV0000101 YNY", "WB    101 YYY"));
}

TEST(TransferPostingTest, NumbersThatAreOnFile) {
  const ItemFacts check{.kind = "WR", .number = "0001002"};
  // A void looks for its check by number, varied numbers included, and turns the first flag to Y.
  // A withdrawal is no check, and a check already at Y gives way to one still at N. Between
  // 0001002 for 7.00 and 0B01002, the amount of the void decides for the second.
  const ItemFacts its_void{.kind = "DV", .number = "0001002"};
  const ItemFacts withdrawal{.kind = "WW", .number = "0001002"};
  // A delivery that differs from the item on file in type, date, amount, effective date or
  // description is an item of its own. It goes in under a varied number, whose second character is
  // a letter: 0001002 becomes 0A01002, and EFT becomes EAT. One that agrees in these is a repeat
  // and is passed over.
  const struct {
    const char* what;
    std::vector<ItemFacts> on_file;
    // A repeat of 0001002 is also found under 0C01002, although 0A01002 and 0B01002 are free.
    // RB00001 was delivered with its letter, so it is no variant of RA00001 and goes in unchanged.
    ItemFacts delivered;
    // Expected in file order, which goes by D or W and then by number, not by the second letter:
    // WR0001002 stands before WM0B01002.
    std::vector<std::string> items;
    // Empty when the delivery is a repeat. The items on file are set up without history, so what
    // is found there comes from the posting.
    std::string history;
  } cases[] = {
      {"another type", {withdrawal}, check, {"WW0001002 NNY", "WR0A01002 NNY"}, "WR0A01002"},
      {"another date",
       {{.kind = "WR", .number = "0001002", .date = "880301", .effective_date = "880315"}},
       check,
       {"WR0001002 NNY", "WR0A01002 NNY"},
       "WR0A01002"},
      {"another amount",
       {{.kind = "WR", .number = "0001002", .amount = "100.01"}},
       check,
       {"WR0001002 NNY", "WR0A01002 NNY"},
       "WR0A01002"},
      {"another effective date",
       {{.kind = "WR", .number = "0001002", .effective_date = "880316"}},
       check,
       {"WR0001002 NNY", "WR0A01002 NNY"},
       "WR0A01002"},
      {"another description",
       {{.kind = "WM", .number = "EFT    ", .description = "Rent north shop"}},
       {.kind = "WM", .number = "EFT    ", .description = "Rent south shop"},
       {"WMEAT     NNY", "WMEFT     NNY"},
       "WMEAT    "},
      {"a repeat", {check}, check, {"WR0001002 NNY"}, ""},
      {"a repeat of a varied one, behind numbers that have become free",
       {{.kind = "WR", .number = "0A00007"}, {.kind = "WR", .number = "0C01002"}},
       check,
       {"WR0A00007 NNY", "WR0C01002 NNY"},
       ""},
      {"a series with letters",
       {{.kind = "DA", .number = "RA00001"}},
       {.kind = "DA", .number = "RB00001"},
       {"DARA00001 NNY", "DARB00001 NNY"},
       "DARB00001"},
      {"a void of no check",
       {withdrawal},
       its_void,
       {"DV0001002 YNY", "WW0001002 NNY"},
       "DV0001002"},
      {"a void of a counted beginning check",
       {{.kind = "WB", .number = "0001002", .flags = "NYY"}},
       its_void,
       {"DV0001002 YNY", "WB0001002 YYY"},
       "DV0001002"},
      {"a void of one of two checks",
       {{.kind = "WR", .number = "0001002", .amount = "7.00"}, {.kind = "WM", .number = "0B01002"}},
       its_void,
       {"DV0001002 YNY", "WR0001002 NNY", "WM0B01002 YNY"},
       "DV0001002"},
      {"a void of the one that has not cleared",
       {{.kind = "WR", .number = "0001002", .flags = "YNY"}, {.kind = "WR", .number = "0A01002"}},
       its_void,
       {"DV0001002 YNY", "WR0001002 YNY", "WR0A01002 YNY"},
       "DV0001002"},
      {"a void of another amount than a varied check's",
       {{.kind = "WR", .number = "0A01002"}},
       {.kind = "DV", .number = "0101002", .amount = "33.00"},
       {"DV0101002 YNY", "WR0A01002 NNY"},
       "DV0101002"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    TestCompany company;
    company.Add(BankAccount());
    for (const ItemFacts& facts : each.on_file) company.Add(Item(facts));
    company.Add(PostRecord(each.delivered));
    Station station{company};
    Post(station);

    EXPECT_EQ(Items(company), each.items);
    std::string history;
    // Joined without a separator, so a second history record would fail the comparison as well.
    for (const std::string& image : company.Images("CBHIST")) history += image.substr(7, 9);
    EXPECT_EQ(history, each.history);
    EXPECT_EQ(Trim(station.Row(14)),
              history.empty() ? "1 record was passed over as a repeat." : "");
  }
}

TEST(TransferPostingTest, WhicheverWriteFailsEachRecordIsTakenInOnce) {
  TestCompany undisturbed;
  DeliverABatch(undisturbed);
  Station reference{undisturbed};
  Post(reference);

  constexpr int Writes = 3 * 3 + 1;  // item, history and post record; the voided check
  // Each round refuses another write on a fresh company, so the posting is broken off at each of
  // its ten writes in turn.
  for (int write = 1; write <= Writes; ++write) {
    SCOPED_TRACE(write);
    TestCompany company;
    DeliverABatch(company);
    Station station{company};
    station.intercept = RefuseWrite(write);
    Post(station);
    ASSERT_THAT(station.Text(), HasSubstr("Error 98"));
    // The sum is 4 when each delivery sits in one of the two files, as an item or still waiting;
    // the unknown account's record is among those waiting.
    EXPECT_EQ(Items(company).size() + company.Images("CBPOST").size(), 4U);
    station.Type("<Enter>");

    Post(station);
    // The second posting has to finish what the first left undone without doubling anything, so
    // the books must match those of the run without a failure.
    EXPECT_EQ(Books(company), Books(undisturbed));
  }
}

TEST(TransferPostingTest, ARecordDeliveredTheMomentThePostingEndsStaysForTheNext) {
  TestCompany company;
  DeliverABatch(company);
  const TransferInRecord late = PostRecord({.kind = "WR", .number = "0009999"});
  Station station{company};
  station.block.ReportParameters = "P";
  station.Start("XFERRPT");  // so that the record of the unknown account is dropped
  station.Type("y<Enter>");
  ASSERT_EQ(station.Next(), "XFERSIN");
  station.intercept = [&](const FileRequest& request) {
    // The delivery arrives with the request that ends the transaction. The lambda returns false
    // because it just watches: the commit itself has to go ahead.
    const bool committed = request.FileOp == OpEndTransaction && request.FileName == "CBHIST";
    if (committed) company.Add(late);
    return false;
  };
  Post(station);
  // The batch is gone, with the listed record of the unknown account, while the late one is still
  // there although its account is on file.
  EXPECT_THAT(company.All<TransferInRecord>(), ElementsAre(late));
}

// Delivered while the posting waits for its Enter: nothing is taken in or dropped until a list has
// shown it. Esc leads to the menu, Enter to the list.
TEST(TransferPostingTest, TakesInNothingThatCameAfterTheList) {
  TestCompany company;
  DeliverABatch(company);
  Station station{company};
  // The first round ends in the menu with 0002098 still waiting, so the list of the second round
  // already shows it and 0002099 is the new one.
  for (const auto& [number, answer] : {std::pair{"0002098", "<Esc>"}, {"0002099", "<Enter>"}}) {
    SCOPED_TRACE(number);
    station.block.RunParameter = "0";
    station.StartChain("XFERSIN");
    station.Type("<Enter>y<Enter>");  // prints, confirms and passes the warning of 0999.00
    ASSERT_THAT(station.Text(), HasSubstr("Press <Enter> to post AR and AP"));
    company.Add(PostRecord({.kind = "WR", .number = number, .amount = "5000.00"}));
    // Taken after the delivery, so that the comparison shows what the refused posting did and not
    // the delivery itself.
    const std::vector<std::string> books = Books(company);
    station.Type("<Enter>");
    EXPECT_EQ(Trim(station.Row(25)), ChangedSinceListed);
    EXPECT_EQ(Books(company), books);
    station.Type(answer);
    EXPECT_EQ(station.HandOvers().back(),
              answer == std::string_view{"<Esc>"} ? MenuProgram : "KVOROPTS");
  }
  // The second round led back to the list, so this Enter prints it anew, now with both late
  // records.
  station.Type("<Enter>");
  EXPECT_THAT(company.PrintJobs().back(),
              testing::AllOf(HasSubstr("0002098"), HasSubstr("0002099")));
  station.Type("y<Enter><Enter>x");
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_THAT(company.Images("CBPOST"), testing::IsEmpty());
  EXPECT_THAT(Items(company), ElementsAre("DA0001001 NNY", "DV0001234 YNY", "WR0001234 YNY",
                                          "WR0002098 NNY", "WR0002099 NNY"));
}

// Bank accounts set up, changed or removed while the posting waits for its Enter. Each delivery
// is taken in, or lost, only as the list said, however often it was printed.
TEST(TransferPostingTest, TakesInOrDropsEachDeliveryOnlyAsListed) {
  // The returned lambda keeps the view, so the argument has to outlive the table; the literals
  // below do.
  const auto set_up = [](std::string_view account) {
    return [account](TestCompany& company) { company.Add(BankAccount({.account = account})); };
  };
  // A change is refused when it alters the fate of a listed record. With 0999.00 set up, its
  // record would be taken in though the list gave it up; with 1000.00 removed, the other three
  // would be lost. No delivery belongs to 1010.00, and a new last number moves no record, so those
  // post.
  const struct {
    const char* what;
    std::function<void(TestCompany&)> change;
    std::string_view refusal;  // none when it posts
    std::string_view answers = "y";
  } changes[] = {
      {"the unknown account set up", set_up("0999.00"), AccountsChangedSinceListed},
      {"a listed account removed", [](TestCompany& company) { company.Delete(BankAccount()); },
       AccountsChangedSinceListed},
      {"another account set up", set_up("1010.00"), ""},
      {"another account set up after a second print", set_up("1010.00"), "", "ny"},
      {"a number taken",
       [](TestCompany& company) { company.Rewrite(BankAccount({.last_number = "0001009"})); }, ""},
  };
  for (const auto& [what, change, refusal, answers] : changes) {
    SCOPED_TRACE(what);
    TestCompany company;
    DeliverABatch(company);
    Station station{company};
    station.block.RunParameter = "0";
    station.StartChain("XFERSIN");
    station.Type("<Enter>");
    station.Type(answers);    // prints as often as it is told that the list was not right
    station.Type("<Enter>");  // passes the warning of 0999.00
    ASSERT_THAT(station.Text(), HasSubstr("Press <Enter> to post AR and AP"));
    change(company);
    const std::vector<std::string> books = Books(company);
    station.Type("<Enter>");
    if (!refusal.empty()) {
      EXPECT_EQ(Trim(station.Row(25)), refusal);
      EXPECT_EQ(Books(company), books);
      continue;
    }
    EXPECT_EQ(Trim(station.Row(12)), "Posting is complete.  Press any key to return to the menu.");
    EXPECT_THAT(company.Images("CBPOST"), testing::IsEmpty());
    EXPECT_THAT(Items(company), ElementsAre("DA0001001 NNY", "DV0001234 YNY", "WR0001234 YNY"));
  }
}

TEST(TransferPostingDeathTest, AKilledPostingLosesNoRecord) {
  TestCompany company;
  DeliverABatch(company);
  const std::vector<std::string> books = Books(company);
  Station station{company};
  // EXPECT_EXIT posts in a child process, and the parent then reads the files it left behind. The
  // batch needs ten writes, so the kill falls in the middle, and unchanged books mean that the
  // writes before it did not last.
  station.intercept = KillAtWrite(8);
  EXPECT_EXIT(Post(station), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Books(company), books);
}

}  // namespace
}  // namespace checkbook
