/*
 * Runs the bank account maintenance program from the keyboard and checks the screen, the stored
 * records and the selected account. A test puts records in a company, starts BANKDEF on a
 * simulated station and types; since the program waits between keystrokes, the test can change the
 * files in the meantime, as another station would. The cases cover adding, changing, finding and
 * deleting accounts, the rule that equal balances end the initial mode, and the limit of 250
 * accounts. Deleting must take an account's records along as a whole or leave them untouched.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

// From the account number's field to the checkbook balance's.
constexpr std::string_view UpToBalances =
    "<Enter>Savings<Enter>77-1<Enter*4>2<Enter>29<Enter>88<Enter>";
// Searches without a key, which brings up the account with the lowest number.
constexpr std::string_view FindFirst = "<F4><F9>";

class BankDefTest : public testing::Test {
 protected:
  // The station is made late, so that it finds the general ledger if the test has installed one.
  Station& Start(int selected = 0) {
    // Replaces any earlier station, so a test may call Start repeatedly on the same company files.
    station.emplace(company);
    if (selected > 0) station->SelectAccount(selected);
    station->Start("BANKDEF");
    return *station;
  }

  void Type(std::string_view keys) { station->Type(keys); }
  // The default balances are equal, so an account entered with them does not start in initial
  // mode.
  void Enter(std::string_view account, std::string_view balances = "5<Enter>5<Enter>") {
    Type(Join(account, UpToBalances, balances));
  }

  void AddAccounts(int count) {
    std::vector<BankControlRecord> accounts;
    for (int index = 0; index < count; ++index) {
      accounts.push_back(BankAccount({.account = FormatNumber(1000 + index) + ".00"}));
    }
    company.Add(accounts);
  }

  // Adds two records to each of three files, so a dependent account accounts for a 2 in the last
  // three digits of Counts.
  void AddDependents(std::string_view account) {
    for (const char* number : {"0000001", "0000002"}) {
      company.Add(Item({.account = account, .number = number}));
      company.Add(PostRecord({.account = account}));
      company.Add(HistoryOf(Item({.account = account})));
    }
  }

  std::vector<BankControlRecord> Accounts() const { return company.All<BankControlRecord>(); }

  // How many accounts, items, post records and history records there are.
  std::string Counts() const {
    // One digit per file, which can be read apart only while a file holds fewer than ten records.
    std::string counts;
    for (const char* file : {"CBCTRL", "CBMAST", "CBPOST", "CBHIST"}) {
      counts += std::to_string(company.Images(file).size());
    }
    return counts;
  }

  // The mode letter followed by the account's number, such as "X1" or "I2"; " 0" means that
  // nothing is selected.
  std::string Selection() const {
    const SystemRecord& settings = station->block.SystemSettings;
    return Join(settings.AccountMode(), FormatNumber(settings.SelectedAccount()));
  }

  std::string Message(int row) const { return std::string{Trim(station->Row(row))}; }
  std::string BesideAccount() const { return station->TextAt(3, 34, 30); }

  TestCompany company;
  std::optional<Station> station;
};

TEST_F(BankDefTest, ANewAccountStartsInInitialModeUnlessItsBalancesAgree) {
  Start().Type("<F1>");
  EXPECT_EQ(station->TextAt(17, 1, 60), "Initial checkbook balance");
  // Equal balances, once both are read as numbers, are copied into two further fields, so this
  // record ends in four amounts. The 100 and 150 below differ, and that record stops after two.
  Enter("20", "-12.5<Enter>-12.50<Enter>");
  EXPECT_EQ(Selection(), "X1");
  Enter("10", "100<Enter>150<Enter>");
  Type("<Esc><Esc>");

  EXPECT_EQ(company.Images("CBCTRL"),
            (std::vector{Fit("0010.00Savings                       77-1           00010010702880229"
                             "      100.00      150.00",
                             124),
                         Fit("0020.00Savings                       77-1           00010010702880229"
                             "      -12.50      -12.50      -12.50      -12.50",
                             124)}));
  // The number follows the order of adding, not of the keys: 0010.00 sorts first but was stored
  // second.
  EXPECT_EQ(Selection(), "I2");
  EXPECT_EQ(station->Next(), MenuProgram);
}

TEST_F(BankDefTest, ARefusedAddLeavesNoTraceOfTheBalanceRule) {
  AddAccounts(1);
  Start().Type("<F1>");
  // Account 1000 already exists, so this add is refused after its equal balances have been
  // accepted. The next account has unequal ones and must not inherit the opening balance.
  Enter("1000");
  Type("<Esc>");
  Enter("2000", "5<Enter>6<Enter>");
  ASSERT_EQ(Accounts().size(), 2U);
  EXPECT_TRUE(Accounts()[1].InitialMode());
  EXPECT_TRUE(IsBlank(Accounts()[1].HistoryOpeningBalance()));
}

TEST_F(BankDefTest, TheAccountMustBeANormalOneOfTheChart) {
  company.InstallGeneralLedger({"1000.00"});
  company.Add(GlAccount("2000.00", "Current assets", "H"));
  Start().Type("<F1>3000<Enter>");
  EXPECT_EQ(BesideAccount(), "*** Not in file ***");
  Type("2000<Enter>");
  EXPECT_EQ(BesideAccount(), "** Not a Normal Account **");
  EXPECT_EQ(station->Cursor().row, 3);
  // One beep for each refused account; the cursor has stayed in the field.
  EXPECT_EQ(station->TakeBeeps(), 2);

  // Picks the first account of the chart from a list. Its description is then offered as the
  // account name.
  Type("<F2><Home><Enter>");
  EXPECT_EQ(station->Row(3), "GL account number        1000.00 Account 1000.00");
  EXPECT_EQ(station->TextAt(5, 26, 15), "Account 1000.00");
  EXPECT_EQ(station->Cursor().row, 5);
}

TEST_F(BankDefTest, TheFileNeverPasses250Accounts) {
  AddAccounts(249);
  Start().Type("<F1>");
  Enter("1000");  // a duplicate, which must not count
  Type("<Esc><Esc><F1>");
  // This is the 250th account and is still stored; the message then bars the next one.
  Enter("2000");
  EXPECT_EQ(BesideAccount(), "File is full, press any key");

  company.Delete(Accounts().front());
  Type("x<F1>");
  // The room was there when the add began, so the limit has to be checked again when the account
  // is stored.
  company.Add(BankAccount());  // another station takes the last place
  Enter("2001");
  EXPECT_EQ(BesideAccount(), "File is full, press any key");
  EXPECT_EQ(Accounts().size(), 250U);

  company.Delete(Accounts().front());
  // The x only dismisses the message. What was typed for 2001 is still there, and F9 stores it now
  // that a place is free.
  Type("x<F9>");
  EXPECT_EQ(Accounts().back().BankGlAccount(), "2001.00");
}

TEST_F(BankDefTest, AReconciledAccountKeepsItsKeyDateAndBalances) {
  BankControlRecord account = BankAccount();
  StoreAmount(account.EndingStatementBalance(), "1234.56");
  company.Add(account);
  // Up must not leave the name for the key, or "Renamed" would land there. Five Enters finish the
  // change because the three parts of the date and the balances are passed over.
  Start().Type(Join(FindFirst, "<F2><Up>Renamed<Enter*5>"));

  account.BankAccountName() = "Renamed";
  // Compares whole records, so a change to any field but the name fails the test.
  EXPECT_EQ(Accounts(), std::vector{account});
}

TEST_F(BankDefTest, BalancesThatAreMadeToAgreeEndTheInitialMode) {
  company.Add(BankAccount({.checkbook_balance = "900.00", .initial_mode = true}));
  company.Add(Item({.kind = "WR", .date = "880301"}));  // taken in since
  Start().Type(FindFirst);
  EXPECT_EQ(station->TextAt(19, 1, 60), "Initial bank statement balance");
  EXPECT_EQ(Selection(), "I1");
  // F2 starts at the name, and eight Enters lead past the date to the checkbook balance, where
  // 1000 replaces 900.00. The equal balances end the initial mode, and the item dated after the
  // balances does not prevent it.
  Type("<F2><Enter*8>1000<F9>");
  EXPECT_EQ(station->TextAt(19, 1, 60), "Beginning bank statement balance as of that date");
  EXPECT_EQ(Accounts()[0].HistoryOpeningBalance(), "     1000.00");
  EXPECT_EQ(Selection(), "X1");
}

TEST_F(BankDefTest, OnlyTheirProofEndsTheInitialModeOfAnAccountWithBeginningItems) {
  company.Add(BankAccount({.checkbook_balance = "900.00", .initial_mode = true}));
  Start().Type(Join(FindFirst, "<F2><Enter*8>1000"));
  // A beginning item arrives while the change is under way, so the rule has to look for such items
  // at the time of saving.
  company.Add(Item({.kind = "WB", .flags = "NYY", .date = "880220"}));
  Type("<F9>");
  // The new balance is stored, but the account stays in initial mode.
  EXPECT_EQ(Accounts(), std::vector{BankAccount({.initial_mode = true})});
  EXPECT_EQ(Selection(), "I1");
}

TEST_F(BankDefTest, AnAccountReconciledElsewhereDuringAChangeIsProtectedFromThenOn) {
  company.Add(BankAccount({.checkbook_balance = "900.00", .initial_mode = true}));
  Start().Type(Join(FindFirst, "<F2>"));
  BankControlRecord theirs = BankAccount({.name = "Theirs"});
  company.Rewrite(theirs);
  // F9 is refused because the record has changed since it was read, and the screen then shows the
  // other station's version.
  Type("Mine<F9><Esc>");
  EXPECT_EQ(station->TextAt(5, 26, 6), "Theirs");
  EXPECT_EQ(Accounts(), std::vector{theirs});

  // Five Enters are now enough, as for a reconciled account: the date and the balances can no
  // longer be reached.
  Type("Mine<Enter*5>");
  theirs.BankAccountName() = "Mine";
  EXPECT_EQ(Accounts(), std::vector{theirs});
}

TEST_F(BankDefTest, TheSelectionFollowsTheAccountShownUntilAReadFails) {
  AddAccounts(3);
  Start(2);
  EXPECT_EQ(Selection(), "X2");
  Type(FindFirst);
  EXPECT_EQ(Selection(), "X1");
  Type("<Esc><F4>5000<F9>");
  // A failed search goes back to the account that was selected at the start, 2, and not to the one
  // shown last.
  EXPECT_EQ(Selection(), "X2");
}

TEST_F(BankDefTest, ADeletedAccountDoesNotPassItsSelectionOn) {
  AddAccounts(1);
  Start(1).Type(Join(FindFirst, "<F3>y"));
  EXPECT_EQ(Selection(), " 0");
  // The new account could take the place of the deleted one. The failed search must not bring back
  // the old selection, which would now point to it.
  company.Add(BankAccount({.account = "2000.00"}));
  Type("<F4>5000<F9>");
  EXPECT_EQ(Selection(), " 0");
}

TEST_F(BankDefTest, ADeleteTakesTheAccountsRecordsAlongOnceTheUserAgrees) {
  AddAccounts(2);
  AddDependents("1000.00");
  AddDependents("1001.00");
  // The y answers the first question. The dependent records then raise a second one, which needs
  // Enter.
  Start().Type(Join(FindFirst, "<F3>y"));
  EXPECT_TRUE(Message(22).starts_with("Master records found"));
  EXPECT_TRUE(Message(23).starts_with("Posted records found"));
  EXPECT_TRUE(Message(24).starts_with("History records found"));
  EXPECT_EQ(Message(25), "Press <Enter> to delete.  Press <Esc> to abort.");
  Type("<Esc>");
  EXPECT_EQ(Message(22), "");
  EXPECT_EQ(Counts(), "2444");

  Type("<F3>y<Enter>");
  // One account is left with two records in each of the other files; the Esc above had left all 2
  // + 4 + 4 + 4 in place.
  EXPECT_EQ(Counts(), "1222");
  EXPECT_EQ(company.All<HistoryRecord>()[0].BankGlAccount(), "1001.00");
}

TEST_F(BankDefTest, AnUnpostedItemStopsADeleteEvenIfItArrivesDuringTheQuestion) {
  AddAccounts(1);
  AddDependents("1000.00");
  Start().Type(Join(FindFirst, "<F3>y"));
  // Added while the question stands, so the check made before it is out of date and must be
  // repeated after Enter.
  company.Add(Item({.flags = "NN "}));
  // The first round meets the new item after the question, the second before it. The x shows that
  // the refusal stays up until Enter or Esc.
  for (const std::string& keys : {std::string{"<Enter>x"}, Join(FindFirst, "<F3>yx")}) {
    Type(keys);
    EXPECT_TRUE(Message(24).starts_with("You must post all miscellaneous items")) << keys;
    Type("<Esc>");
    EXPECT_EQ(station->TextAt(24, 80, 1), "");
    // Three items, counting the one that arrived; nothing was deleted in either round.
    EXPECT_EQ(Counts(), "1322");
  }
}

// An unposted line that the account's delete would strand, whether the account's own or that of a
// transfer which names it. A posted transfer that names it is no hindrance.
struct StrandedLine {
  std::string_view what;
  CheckbookMasterRecord entry;
  LineFacts line;
  std::string_view refusal;
};
// GoogleTest finds this by name and prints the label in place of the bytes of the struct.
void PrintTo(const StrandedLine& stranded, std::ostream* out) { *out << stranded.what; }

class BankDefStrandedLineTest : public BankDefTest,
                                public testing::WithParamInterface<StrandedLine> {};

TEST_P(BankDefStrandedLineTest, StopsADeleteEvenIfItArrivesDuringTheQuestion) {
  AddAccounts(2);
  AddDependents("1000.00");
  const CheckbookMasterRecord posted = Item({.account = "1001.00", .kind = "DT"});
  company.Add(std::vector{Line(posted, {"001", "1000.00", "", "100.00"})});
  Start().Type(Join(FindFirst, "<F3>y"));
  EXPECT_EQ(Message(25), "Press <Enter> to delete.  Press <Esc> to abort.");

  GlDistributionRecord line = Line(GetParam().entry, GetParam().line);
  // Set here because the case depends on the line being unposted, whatever the entry's own flags
  // say.
  line.GlPostedFlag() = "N";
  company.Add(std::vector{line});
  for (const std::string& keys : {std::string{"<Enter>x"}, Join(FindFirst, "<F3>yx")}) {
    Type(keys);
    EXPECT_TRUE(Message(24).starts_with(GetParam().refusal)) << keys;
    Type("<Esc>");
    // Only distribution lines were added, without their entries, so the four counted files still
    // hold two records each.
    EXPECT_EQ(Counts(), "2222");
  }
}

// The prefix is left empty and the test names come from the label, which must therefore be unique
// and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , BankDefStrandedLineTest,
    testing::Values(StrandedLine{"Transfer",
                                 Item({.account = "1001.00", .kind = "DT", .number = "0001002"}),
                                 {"001", "1000.00", "", "100.00"},
                                 "You must post the transfers of 1001.00 before you delete"},
                    StrandedLine{"HalfPosted",
                                 Item({.number = "0001002"}),
                                 {"000", "1000.00", "100.00"},
                                 "You must post all miscellaneous items"}),
    [](const auto& test) { return std::string{test.param.what}; });

TEST_F(BankDefTest, ADeleteThatIsRefusedOrFailsKeepsEveryRecord) {
  AddAccounts(1);
  AddDependents("1000.00");
  Start().Type(Join(FindFirst, "<F3>y"));
  // Another station changes the account during the question; the delete must then be refused and
  // keep the dependents as well.
  company.Rewrite(BankAccount({.name = "Changed at another desk"}));
  Type("<Enter>");
  EXPECT_EQ(Counts(), "1222");

  // One account plus two items, two post records and two history records make seven deletes.
  constexpr int Deletes = 7;
  for (int failing = 1; failing <= Deletes + 1; ++failing) {
    // Fails the delete whose turn it is, counting deletes alone because || skips the countdown for
    // other operations. Each round needs the 1222 that the previous one left, so a partly undone
    // delete would show. In round eight the countdown does not reach 0 and everything goes.
    Start().intercept = [left = failing](FileRequest& request) mutable {
      if (request.FileOp != OpDelete || --left != 0) return false;
      request.FileErrorNumber = ErrorDeviceIo;
      return true;
    };
    Type(Join(FindFirst, "<F3>y<Enter>"));
    EXPECT_EQ(Counts(), failing <= Deletes ? "1222" : "0000") << failing;
  }
}

}  // namespace
}  // namespace checkbook
