/*
 * Types keys into DWENTRY as a user at a station would, then checks the screen, the stored entries
 * with their distribution lines, and the last number kept with the bank account. A test shares one
 * company between its stations, so files prepared before Open are what the program meets, and
 * records changed between Open and the closing <F9> stand for another station at work. Whether the
 * ledger is installed first matters: it brings in the chart, the accounting periods and the rule
 * that a deposit must balance, and tests that skip it store unbalanced entries on purpose.
 */
#include <filesystem>

#include "programs/dwentry_fixture.h"
#include "support/postings.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// With selection 9 the program does not open its screen but hands over to BANKPIK, leaving its own
// name in NextProgram so that control can come back to it. The second start has a usable account,
// and leaving by <Esc> must also remove the work file.
TEST_F(DwentryTest, HasAnAccountPickedFirstAndLeavesNoWorkFile) {
  station.SelectAccount(9);
  station.Start("DWENTRY");
  EXPECT_EQ(station.Next(), "BANKPIK");
  EXPECT_EQ(station.block.NextProgram, "DWENTRY");

  station.SelectAccount();
  Open("<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_FALSE(std::filesystem::exists(station.block.WorkPath + "CBDETTST.DAT"));
}

TEST_F(DwentryTest, StoresADepositWithItsLinesAndItsNumber) {
  InstallLedger();
  // In the description field <F10> brings in the entry's own text, Item, and moves on to the next
  // row. The two 5000 rows are passed without it and so stay blank there.
  Open("<F1>" + Header("d", "100") +
       "4000<Enter*2>60<Enter><F10>5000<Enter*4>5000<Enter*2>40<Enter>");
  EXPECT_THAT(station.Text(), HasSubstr(R"(
 GL ACCT# 1000.00   Operating account                Bank # 12-345-678
Deposit, Withdrawal or Transfer?  Deposit          Transaction Number  0001002
Cleared the bank?                 N                Accounting Period   03-88
Transaction Date                  03/15/88         Effective Date      03/22/88
Transaction Amount                      100.00
Transaction Description           Item

                 Transaction Detail & General Ledger Accounting:
   ┌──────────────────────────────────────────────────────────────────────────┐
   │  GL Acct         Debit         Credit     Description                    │
   │  1000.00          100.00                  Item                           │
   │  4000.00                          60.00   Item                           │
   │  5000.00                                                                 │
   │  5000.00                          40.00                                  │
)"));
  EXPECT_EQ(station.Row(21),
            "   │ Totals            100.00         100.00   Account 5000.00                │");

  station.Type("<F9>");
  const CheckbookMasterRecord entry =
      Item({.number = "0001002", .flags = "NN ", .effective_date = "880322"});
  EXPECT_THAT(Entries(), ElementsAre(entry));
  // Number 002 is the 5000 row that was given no amount: it is not stored, but the row after it
  // keeps number 003. The balance is the bank's 100.00 against 60.00 + 40.00.
  EXPECT_THAT(Lines(),
              ElementsAre("000 1000.00 100.00/", "001 4000.00 /60.00", "003 5000.00 /40.00"));
  EXPECT_EQ(company.All<GlDistributionRecord>()[1], Line(entry, {.credit = "60.00"}));
  EXPECT_EQ(LastNumber(), "0001002");
  // The totals are back at zero because storing clears the form for the next entry.
  EXPECT_EQ(Totals(), "0.00/0.00");
}

// A withdrawal credits the bank's line and a transfer debits it. Both may be number 0000007 in one
// account, because one is of class W and the other of class D.
TEST_F(DwentryTest, StoresAWithdrawalAndAClearedTransferUnderTypedNumbers) {
  InstallLedger();
  Open("<F1>" + Header("w", "25", "7") + "5000<Enter>25<F9>");
  station.Type("t<Enter>7<Enter>y<Enter>3<Enter*3>15<Enter*2>30<Enter>Item<Enter*2>");
  station.Type("1010<Enter*2>30<F9>");
  const auto transfer =
      Item({.kind = "DT", .number = "0000007", .flags = "YN ", .amount = "30.00"});
  EXPECT_THAT(
      Entries(),
      ElementsAre(transfer,
                  Item({.kind = "WW", .number = "0000007", .flags = "NN ", .amount = "25.00"})));
  EXPECT_THAT(Lines(), ElementsAre("000 1000.00 30.00/", "000 1000.00 /25.00", "001 1010.00 /30.00",
                                   "001 5000.00 25.00/"));
  // The third line is the one on 1010.00. It carries the identity of the entry it belongs to,
  // which is kept under 1000.00, not that of its own account.
  EXPECT_EQ(company.All<GlDistributionRecord>()[2].Identity(), transfer.Identity());
  // The typed 7 lies below the account's last number, which therefore stays where it was.
  EXPECT_EQ(LastNumber(), "0001001");
}

TEST_F(DwentryTest, RefusesWhatMayNotBeStored) {
  // The ledger stands at 0501, year before month. So 12/04 is the month before and closed, 02/06
  // is thirteen months on and too far, and 01/06, twelve months on, is what the later cases get
  // through with.
  InstallLedger("0501");
  // This is a deposit, and the transfer typed under number 7 below is still refused: deposits and
  // transfers are both of class D and draw on the same numbers.
  AddEntry({.number = "0000007"});
  const std::string period = "t<Enter*2>n<Enter>";
  // Each prefix builds on the one before and ends at the field under test, so a case adds just the
  // keys that are refused. A change to the order of the header fields has to be made here as well.
  const std::string effective_date = period + "1<Enter>06<Enter*2>15<Enter*2>";
  const std::string account = effective_date + "<Enter*3>10<Enter>Item<Enter*2>";
  const struct {
    std::string keys;
    std::string_view message;
    Position cursor;
  } cases[] = {
      {period + "12<Enter>04<Enter>", "* Accounting period is closed *", {5, 75}},
      {period + "2<Enter>06<Enter>", "* Too far in the future *", {5, 75}},
      {"t<Enter>7<Enter>n<Enter*4>1<Enter*2>", "* This record already exists *", {6, 41}},
      {effective_date + "<Enter>14<Enter*2>", "* Effective date before trans.*", {6, 78}},
      {effective_date + "4<Enter> <Enter*2>", "* Effective date before trans.*", {6, 78}},
      {account + "1000<Enter>", "* Cannot use the master account", {14, 7}},
      {account + "4000<Enter>", "* Must be a bank account *", {14, 7}},
      {account + "1020<Enter>", "* Bank account in initial mode", {14, 7}},
      {account + "1010<Enter*2>9.99<F9>", "* Entry balance must be 0.00 *", {4, 35}},
      {account + "1010<Enter*5>", "", {14, 48}},  // a row without an account turns the cursor back
      {account + "1010<Enter*4><CtrlN>", "", {14, 48}},
  };
  // Opening anew in each round keeps a refused form from leaking into the next case. The one entry
  // left at the end is the one added above, so none of these was stored.
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.keys);
    Open("<F1>" + refused.keys);
    EXPECT_EQ(Message(), refused.message);
    EXPECT_EQ(station.Cursor(), refused.cursor);
  }
  EXPECT_THAT(Entries(), SizeIs(1));
}

// One <Enter> after the account leads to the debit column, where a transfer already has the bank's
// 500.00. The totals are then 1000.00 against nothing, and a transfer has to balance even without
// a ledger, though a deposit need not.
TEST_F(DwentryTest, WithoutTheLedgerATransferStillMakesNoMoney) {
  Open("<F1>" + Header("t", "500") + "1010<Enter>500<F9>");
  EXPECT_EQ(Message(), "* Entry balance must be 0.00 *");
  Open("<F1>" + Header("t", "500") + "1000<Enter>");
  EXPECT_EQ(Message(), "* Cannot use the master account");
  EXPECT_THAT(Entries(), testing::IsEmpty());
}

TEST_F(DwentryTest, TypingGoesOnWhereItWasAfterF2) {
  InstallLedger();
  // The text, the cursor and the insert mode must all survive <F2>. The header amount is typed as
  // 12 and 50, the account as 40 and 00. In 150 the cursor goes back to the 5, and the 2 inserted
  // there gives 1250; had insert mode been lost, it would have become 120.
  Open("<F1>" + Header("d", "12<F2>50") + "40<F2><Esc>00<Enter*2>150<Left*2><Ins><F2>2<F9>");
  EXPECT_THAT(Lines(), ElementsAre("000 1000.00 1250.00/", "001 4000.00 /1250.00"));
}

TEST_F(DwentryTest, AccountsComeFromTheChart) {
  InstallLedger();
  // The ledger's chart has no 4444, so the account is refused by name. <F2> then opens the chart
  // from that field, and <End> with <Enter> takes its last account into the second row.
  Open("<F1>" + Header("d", "10") + Credit("4000", "5") + "4444<Enter>");
  EXPECT_EQ(station.TextAt(21, 48, 30), "*** Not in file ***");
  station.Type("<F2><End><Enter>");
  EXPECT_EQ(station.TextAt(15, 7, 7), "5000.00");
}

// The period 12/87 is followed by 28, 12, 87 as day, month and year. The effective date is
// proposed seven days later, which crosses the year: 28 December becomes 4 January, shown as
// 04/01/88 and stored as 880104.
TEST_F(DwentryTest, DayFirstDatesAreStoredYearMonthDay) {
  station.block.SystemSettings.Set(SystemRecord::DateOrderFlag, 0);
  Open("<F1>d<Enter*2>n<Enter>12<Enter>87<Enter>28<Enter>12<Enter>87<Enter>");
  EXPECT_EQ(station.TextAt(6, 72, 8), "04/01/88");
  station.Type("<Enter*3>5<Enter>Item<Enter*2>4000<F9>");
  EXPECT_EQ(Entries().at(0).TransactionDate(), "871228");
  EXPECT_EQ(Entries().at(0).EffectiveDate(), "880104");
}

// Both forms are open before either is stored, so both were proposed 0001002. The first <F9> takes
// it, and the second station is refused instead of overwriting the entry.
TEST_F(DwentryTest, TwoStationsThatWereProposedOneNumberBothGetThrough) {
  Station other{company, 2};
  other.SelectAccount();
  other.Start("DWENTRY");
  other.Type("<F1>" + Header("d", "1") + Credit("4000", "1"));
  Open("<F1>" + Header("d", "2") + Credit("5000", "2"));
  other.Type("<F9>");

  station.Type("<F9>");
  EXPECT_EQ(Message(), "* This record already exists *");
  // The space blanks the refused number, which has the program propose afresh: 0001003. The rest
  // of the form is kept, so nothing else is typed again.
  station.Type("<Enter> <F9>");
  ASSERT_THAT(Entries(), SizeIs(2));
  EXPECT_EQ(Entries()[1].TransactionNumber(), "0001003");
  EXPECT_THAT(Lines(), SizeIs(4));
  EXPECT_EQ(LastNumber(), "0001003");
}

// Payables and receivables deliver items under numbers of their own, and leave the account's last
// one where it was.
TEST_F(DwentryTest, ProposesNoNumberThatAnItemOfTheAccountHolds) {
  // The last number is 0001001, and 0001002 and 0001003 are both taken, one by an item of class D
  // and one of class W. The proposal passes over either class, although a deposit could share its
  // number with a withdrawal.
  company.Add(std::vector{Item({.kind = "DA", .number = "0001002"}),
                          Item({.kind = "WR", .number = "0001003"})});
  Open("<F1>" + Header("d", "1") + Credit("4000", "1"));
  EXPECT_EQ(Number(), "0001004");
  station.Type("<F9>");
  EXPECT_EQ(Entries().at(1).TransactionNumber(), "0001004");
  EXPECT_EQ(LastNumber(), "0001004");
}

// The control record is changed while the form is open, so <F9> must read it again and touch the
// number alone. That number may rise but not fall: 0001001 goes up to 0001002, while 0002000
// stays, as the second round stores a lower one.
TEST_F(DwentryTest, WritingTheNumberBackUndoesNoOtherStationsChange) {
  for (const auto& [theirs, expected] : {std::pair{"0001001", "0001002"}, {"0002000", "0002000"}}) {
    Open("<F1>" + Header("d", "1") + "4000");
    company.Rewrite(BankAccount({.name = "Renamed", .last_number = theirs}));
    station.Type("<F9>");
    EXPECT_EQ(company.All<BankControlRecord>().front(),
              BankAccount({.name = "Renamed", .last_number = expected}));
  }
}

// Seven digits leave no number after 9999999, so none is proposed and the user is asked for one.
// The typed 5 is filled up with zeros and does not lower the last number.
TEST_F(DwentryTest, AfterTheLastNumberTheUserTypesOne) {
  company.Rewrite(BankAccount({.last_number = "9999999"}));
  Open("<F1>d<Enter*2>");
  EXPECT_EQ(Message(), "* Type a transaction number *");
  station.Type("<Up>" + Header("d", "1", "5") + "4000<F9>");
  EXPECT_EQ(Entries().at(0).TransactionNumber(), "0000005");
  EXPECT_EQ(LastNumber(), "9999999");
}

TEST_F(DwentryTest, SearchShowsOnlyThisAccountsUnpostedEntries) {
  station.SelectAccount(2);
  AddEntry({.number = "0000001"});
  AddEntry({.account = "1010.00", .number = "0000002"});
  // Item without flags makes a posted item, so 0000003 lies between the two entries that are found
  // and must be passed over.
  company.Add(Item({.account = "1010.00", .number = "0000003"}));
  AddEntry({.account = "1010.00", .kind = "WW", .number = "0000004"});
  AddEntry({.account = "1020.00", .number = "0000005"});

  // <F8> finds nothing before 0000002 and <F7> nothing after 0000004. The <Enter> that follows
  // each answers the message, and the entry shown stays.
  Open("<F4><F9><F8><Enter>");
  EXPECT_EQ(Number(), "0000002");
  station.Type("<F7><F7><Enter>");
  EXPECT_EQ(Number(), "0000004");
  EXPECT_EQ(station.TextAt(4, 35, 12), "Withdrawal");

  station.Type("<Esc><F4><Enter>2<F9>");  // a deposit, after a withdrawal was shown
  EXPECT_EQ(station.TextAt(4, 35, 12), "Deposit");
  EXPECT_EQ(Number(), "0000002");
}

TEST_F(DwentryTest, AnAbandonedChangeLeavesNothingBehindForTheNextSearch) {
  AddEntry({.number = "0000001"}, 2);
  AddEntry({.number = "0000002"}, 1);
  Open(Join(ChangeFirstEntry, "<Enter*6><Esc><F4><Enter>"));
  // Row two held a credit of the abandoned entry. The search form has to show an empty field
  // there, or the old amount would become part of what is searched for.
  EXPECT_EQ(CreditInRow(2), "____________");
  station.Type("<F9><F5><F6>");
  EXPECT_EQ(Number(), "0000001");
}

TEST_F(DwentryTest, ChangeAndDeleteTouchOnlyTheEntrysOwnUnpostedLines) {
  // The posted line, the withdrawal's lines and the entry's own are all made with the default
  // account and number, so the number alone does not tell them apart; class, date and posted state
  // have to count too.
  const auto posted = Line(Item({.date = "880105"}), {.credit = "77.00"});
  company.Add(posted);
  AddEntry({.kind = "WW"}, 3);
  // Taken before the entry is added, so that after its deletion the file must equal this list
  // exactly.
  const auto others = company.All<GlDistributionRecord>();
  const CheckbookMasterRecord entry = AddEntry({}, 0);
  company.Add(Line(entry, {.account = "1000.00", .credit = "1.00"}));

  Open("<F4><F9><F2><Enter>4<Enter*8>1<Enter*3>");
  EXPECT_EQ(Totals(), "1.00/1.00");
  EXPECT_EQ(CreditInRow(1), "1.00");
  station.Type("<F9>");
  const auto lines = company.All<GlDistributionRecord>();
  ASSERT_THAT(lines, SizeIs(others.size() + 2));
  EXPECT_EQ(lines.front(), posted);
  // A new period in the header has to reach both of the entry's lines, the bank's own included.
  EXPECT_EQ(lines[lines.size() - 2].AccountingPeriod(), "8804");
  EXPECT_EQ(lines.back().AccountingPeriod(), "8804");

  station.Type("<F3>y");
  EXPECT_EQ(company.All<GlDistributionRecord>(), others);
  EXPECT_THAT(Entries(), SizeIs(1));
  EXPECT_EQ(Totals(), "0.00/6.00");  // of the withdrawal, which is shown next
}

TEST_F(DwentryTest, AnEntryThatWasPostedMeanwhileStaysAsItIs) {
  const struct {
    std::string before, after;
  } cases[] = {
      {Join(ChangeFirstEntry, "5000"), "<F9><Enter>"},
      {"<F4><F9>", "<F3>y<Enter>"},
      {"<F4><F9>", "<F7><Enter>"},  // reads the entry again
  };
  // Posting is imitated by the flag of the entry alone, while its lines still say unposted. The
  // program must therefore read the entry again before it changes or deletes anything; each round
  // first puts the unposted version back.
  const CheckbookMasterRecord entry = AddEntry({});
  CheckbookMasterRecord posted = entry;
  posted.PostedFlag() = "Y";
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.after);
    company.Rewrite(entry);
    Open(keys.before);
    company.Rewrite(posted);
    station.Type(keys.after);
    EXPECT_THAT(station.Text(), HasSubstr("ADD a new record"));
    EXPECT_THAT(Entries(), ElementsAre(posted));
    EXPECT_THAT(Lines(), ElementsAre("000 1000.00 1.00/", "001 4000.00 /1.00"));
  }
}

TEST_F(DwentryTest, AChangeGoesOnWithTheOtherStationsVersion) {
  AddEntry({});
  Station other{company, 2};
  other.SelectAccount();
  const struct {
    std::string their_keys, credit;
  } cases[] = {
      {"<Enter*2>2<F9>", "2.00"},             // of a line alone
      {"<Up*2>Other<Enter*4>3<F9>", "3.00"},  // of the master too
  };
  for (const auto& change : cases) {
    Open(Join(ChangeFirstEntry, "5000<Enter>"));
    other.Start("DWENTRY");
    other.Type(Join(ChangeFirstEntry, change.their_keys));
    station.Type("<F9><Enter>");
    EXPECT_EQ(Totals(), "1.00/" + change.credit);
    station.Type("<F9>");
    EXPECT_THAT(Lines(), ElementsAre("000 1000.00 1.00/", "001 4000.00 /" + change.credit));
  }
  EXPECT_EQ(Trim(Entries().at(0).Description()), "Other");
}

// Each round lets one more write succeed and refuses those after it, until a round meets no
// refusal. As later writes are refused too, undoing cannot depend on writing old records back. The
// work file is not counted, as it holds nothing that must last.
TEST_F(DwentryTest, WhicheverWriteFailsTheFilesStayAsTheyWere) {
  AddEntry({}, 2);
  const auto files = [&] {
    return std::vector{company.Images("CBMAST"), company.Images("CBGLDET"),
                       company.Images("CBCTRL")};
  };
  for (const std::string& keys : {"<F1>" + Header("w", "3") + Credits(2) + "<F9>",
                                  std::string{"<F4><F9><F2>y<F9>"}, std::string{"<F4><F9><F3>y"}}) {
    const auto before = files();
    int good_writes = 0;
    for (bool failed = true; failed; ++good_writes) {
      ASSERT_EQ(files(), before) << keys << " after " << good_writes;
      int writes = 0;
      station.intercept = [&](FileRequest& request) {
        if (!IsWrite(request) || request.FileName == "CBDETTST" || ++writes <= good_writes)
          return false;
        request.FileStatus = StatusNoRecord;
        return true;
      };
      Open(keys);
      failed = writes > good_writes;
    }
    // The counter also goes up after the round that succeeds. With four writes, rounds 0 to 3
    // fail, round 4 succeeds and it ends at 5, so this asks for at least four writes.
    EXPECT_GT(good_writes, 4);
    EXPECT_NE(files(), before);
  }
}

TEST_F(DwentryTest, ADamagedMainDatabaseIsNamed) {
  Open("<F1>" + Header("d", "5") + Credit("4000", "5"));
  // The damage is done after the entry is typed, so it is the storing that meets it, and the error
  // screen must name the database file itself.
  WriteFile(company.Path() + "COMPANY.DB", std::string(8192, 'x'));
  station.Type("<F9>");
  EXPECT_THAT(station.Text(), HasSubstr("Last file       COMPANY.DB"));
}

TEST_F(DwentryTest, NoEntryIsStoredIntoAnAccountThatWasDeletedMeanwhile) {
  // Number 77 is typed and lies below the last number, so the account's record needs no new
  // number. Its absence has to be noticed all the same.
  Open("<F1>" + Header("d", "5", "77") + Credit("4000", "5"));
  company.Delete(BankAccount());
  station.Type("<F9>");
  EXPECT_EQ(Trim(station.Row(25)),
            "Not stored: another station has deleted this account.  Press <Esc>.");
  station.Type("<Esc>");
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_THAT(Entries(), testing::IsEmpty());
}

}  // namespace
}  // namespace checkbook
