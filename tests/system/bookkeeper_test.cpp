#include <gmock/gmock.h>

#include <sstream>

#include "suite/company/record_exchange.h"
#include "suite/records/file_catalog.h"
#include "support/records.h"
#include "support/test_company.h"
#include "support/tmux_terminal.h"

// Two months of a new company, with the real executables in a real terminal. It reaches every
// program, from the menu alone.

namespace checkbook {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;

constexpr std::string_view Menu = "Press a letter";
constexpr std::string_view Options = "<F9> accepts";
constexpr std::string_view PrintedCorrectly = "Did the report print correctly ?";
constexpr std::string_view AfterToday = "This date is after today";  // years have no century
constexpr std::string_view ReadyToClose = "Press <Enter> to reconcile";

class Bookkeeper : public testing::Test {
 protected:
  // Types the keys, and waits for their effect.
  void Do(std::string_view keys, std::string_view screen_shows) {
    terminal_.Type(keys);
    terminal_.WaitFor(screen_shows);
  }

  std::string Command(std::string_view words, std::string_view more = "") {
    terminal_.Run(Join("checkbook ", words, ' ', company_, ' ', more));
    EXPECT_EQ(terminal_.WaitForExit(), 0) << terminal_.Text();
    return terminal_.Text();
  }

  template <typename Record>
  void Load(const std::vector<Record>& records) {
    std::string lines;
    for (const Record& record : records) lines += Join(record.Image(), '\n');
    WriteFile(folder_.Path() + "delivery", lines);
    Command("load", Join(FileOf<Record>, " < ", folder_.Path(), "delivery"));
  }

  void MakeCompany() {
    Command("init");
    GlControlRecord ledger;
    ledger.GlFirstOpenPeriod() = ledger.GlFuturePeriodBase() = "8802";
    ledger.GlAccountMask() = "9998.99";
    Load(std::vector{ledger});
    Load(std::vector{GlAccount("1000.00", "Operating"), GlAccount("1010.00", "Payroll"),
                     GlAccount("4000.00", "Sales"), GlAccount("6400.00", "Bank charges")});

    const auto record = [](const char* account, const char* kind, const char* number,
                           const char* amount) {
      return PostRecord({account, kind, number, "NNY", "880220", "", amount});
    };
    Load(std::vector{
        record("1000.00", "DA", "0000301", "99.99"), record("1000.00", "WR", "0002001", "300.00"),
        record("1000.00", "WR", "0002002", "45.10"), record("1000.00", "DV", "0002002", "45.10"),
        record("1010.00", "WR", "0003001", "50.00")});
    terminal_.Run("checkbook open " + company_);
    terminal_.WaitFor("No bank account is selected");
  }

  // The operating account starts clean at 5000.00 and keeps four months of history, so that the
  // close of March starts it on November 31. The payroll account has 700.00, but 1000.00 at the
  // bank: a check of 400.00 and a deposit of 100.00 are still on their way.
  void SetUpAccounts() {
    Do("b", "<F1>=Add");
    Do("<F1>1000<Enter*2>11-22<Enter*3>4<Enter>1<Enter>31<Enter>88<Enter>5000<Enter>5000<Enter>"
       "1010<Enter*2>33-44<Enter*4>1<Enter>31<Enter>88<Enter>700<Enter>1000<Enter><Esc><Esc>",
       "1010.00  Payroll  (initial mode)");

    Do("i", "Balance per bank statement");
    Do("1<Enter>20<Enter>88<Enter>501<Enter>400<Enter>1<Enter>30<Enter>88<Enter*2>100<F9>",
       Options);
    Do("<Enter>", "Plus deposits in transit:");
    Do("<Enter>", ReadyToClose);
    Do("<Enter>", "1010.00  Payroll  (reconciled to 01/31/88)");
  }

  void EnterAndPost() {
    Do("s", "Choose the bank account");
    Do("<Up><Enter>", "1000.00  Operating  (reconciled to 01/31/88)");

    const auto entry = [](const char* type, const char* amount, const char* line) {
      return Join(type, "<Enter*2>n<Enter*3>2<Enter>15<Enter>88<Enter*4>", amount,
                  "<Enter>February<Enter*2>", line, amount, "<F9>");
    };
    Do("e", "<F1>=Add");
    Do(Join("<F1>", entry("d", "1200.50", "4000<Enter*2>"), entry("w", "75.25", "6400<Enter>"),
            entry("t", "250", "1010<Enter*2>"), "<Esc><Esc>"),
       Menu);

    Do("p", "Posting date");
    Do("022988<Enter*2>", PrintedCorrectly);
    Do("y", "Deposit  0001002");
    Do("<Enter>", Menu);

    Do("a", "prints the list");
    Do("<Enter>", PrintedCorrectly);
    Do("y", "Press <Enter> to post AR and AP");
    Do("<Enter>", "Posting is complete.");
    Do("<Enter>", Menu);
  }

  // February's statement lacks the receivables deposit and check 2001: 5000.00 + 1200.50 + 250.00
  // - 75.25. March's has them: + 99.99 - 300.00.
  void ReconcileTwoMonths() {
    Do("r", "Statement date");
    Do("022988<Enter>", AfterToday);
    Do("y6375.25<Enter*2>", "Select items to clear");
    Do("<Down>++<Down>+<F9>", "Increases to cash");
    Do("<Enter>", "Plus deposits in transit:");
    Do("<Enter>", "Plus cleared deposits and reciepts:");
    Do("<Enter>", ReadyToClose);
    Do("<Enter>", "(reconciled to 02/29/88)");

    Do("r", "The last statement ended on 02/29/88 at 6375.25");
    Do("033188<Enter>", AfterToday);
    Do("y6175.24<Enter>p<Enter>", "Select items to clear");
    Do("<Ins><F9>", ReadyToClose);
    Do("<Enter>", "(reconciled to 03/31/88)");
  }

  // Reconciled books, with beginning items, posted and mirror items and a history that starts on a
  // day that its month lacks, load into a new company as they were dumped.
  void ExpectDumpsToLoad() {
    const TestCompany copy;
    for (const CatalogEntry& file : CompanyFileEntries()) {
      std::ostringstream dump;
      DumpRecords(company_ + "/", file.name, dump);
      std::istringstream lines{dump.str()};
      EXPECT_NO_THROW(LoadRecords(copy.Path(), file.name, lines, LoadMode::Replace)) << file.name;
      std::ostringstream again;
      DumpRecords(copy.Path(), file.name, again);
      EXPECT_EQ(again.str(), dump.str());
    }
  }

  void ReadReport(std::string_view letter, const testing::Matcher<std::string>& its_end) {
    Do(letter, Options);
    Do("<F9>", "Cash Account");
    terminal_.Type("<End><Right*9>");
    terminal_.WaitUntil(its_end);
    Do("<Esc>", Menu);
  }

  void PurgeJournal() {
    Do("g", Options);
    Do("0288<Enter>p<Enter>", "Press <Enter> to purge the file.");
    Do("<Enter>", Menu);
  }

  TemporaryFolder folder_;
  std::string company_ = folder_.Path() + "books";
  TmuxTerminal terminal_;
};

TEST_F(Bookkeeper, KeepsTwoMonthsOfBooks) {
  MakeCompany();
  SetUpAccounts();
  EnterAndPost();
  ReconcileTwoMonths();
  ExpectDumpsToLoad();

  // The payroll account has paid the transfer of 250.00 and a check of 50.00.
  ReadReport("d", ContainsRegex("as of TODAY +6175\\.24"));
  ReadReport("t",
             AllOf(ContainsRegex("1000\\.00 +6175\\.24"), ContainsRegex("1010\\.00 +400\\.00")));
  ReadReport("c", AllOf(HasSubstr(" 6175.24"), ContainsRegex("1595\\.59 +420\\.35")));
  PurgeJournal();
  terminal_.Type("<Esc>");
  EXPECT_EQ(terminal_.WaitForExit(), 0);
  EXPECT_TRUE(terminal_.IsRestored());

  // The transfers, March's three reports, and the journal.
  EXPECT_THAT(ReadFile(company_ + "/printer/000005.txt"),
              ContainsRegex("Grand Totals +1525\\.75 +1525\\.75"));
  EXPECT_THAT(Command("dump", "CBGLDET"), testing::Not(HasSubstr("1000.00")));
  EXPECT_THAT(Command("dump", "CBCTRL"),
              ContainsRegex("880331 +6175\\.24 +6375\\.25 +6175\\.24 +5000\\.00871131"));
  EXPECT_THAT(Command("dump", "CB2GL"), ContainsRegex("1000\\.008802 *1450\\.50 +75\\.25 *\n"
                                                      "1010\\.008802 +250\\.00 *\n"
                                                      "4000\\.008802 +1200\\.50 *\n"
                                                      "6400\\.008802 +75\\.25"));
}

}  // namespace
}  // namespace checkbook
