/*
 * Plays a bookkeeping operation once undisturbed, then repeats it on fresh copies of the same
 * books with the disk made to fail at change 1, 2, 3 and so on. Perform acts as the bookkeeper and
 * returns what was seen, while Books gives the contents to compare. After a strike the books must
 * equal the state before or the state after the operation. If they equal the state before, a
 * second try on the same books must bring them to the state after.
 */
#include <gmock/gmock.h>

#include "reports/report_parameters.h"
#include "support/failing_disk.h"
#include "support/keys.h"
#include "support/postings.h"
#include "support/records.h"
#include "support/station.h"

// Every operation that writes more than one record, struck at each of its writes and syncs.

namespace checkbook {
namespace {

struct Operation {
  std::string name;
  std::string program;
  std::string keys;
  std::string run_parameter = "0";
  std::string parameters;
  // Perform then selects account 2 with "I" instead of the default account, and stamps the item
  // file for 1030.00 instead of 1000.00.
  bool on_account_taken_over = false;
};

std::string Statement(std::string_view date, std::string_view balance) {
  return Join(ReportAccountHeading(BankAccount(), AccountHeadingWidth), date,
              PadLeft(balance, AmountWidth));
}

// An operation added here has to change the books that SetUpBooks makes, or the test stops before
// striking at all. Its name becomes part of the test's name, so it must be unique and made of
// letters and digits.
const Operation Operations[] = {
    {"StoreEntry", "DWENTRY",
     "<F1>d<Enter*2>n<Enter*4>15<Enter*5>30<Enter>Sales<Enter*2>"
     "4000<Enter*2>10<Enter*2>5000<Enter*2>20<F9>"},
    {"ChangeEntry", "DWENTRY", "<F4><F9><F2><Enter*10>Changed<Enter*2>1020<F9>"},
    {"DeleteEntry", "DWENTRY", "<F4><F9><F3>y"},
    {"SaveBeginningItems", "OPNITEMS", "<Enter*4>90<Enter>2<Enter>1<Enter>88<Enter*2>10<F9>", "0",
     "", true},
    {"SaveMarks", "CLEARING", "<Ins><F9>", "2", Statement("033188", "1060.00")},
    {"PostItems", "DWLEDGR", "", "10"},
    {"PostPayables", "XFERSIN", "<Enter>", "10"},
    {"Close", "FINALIZE", "<Enter>", "30", Statement("033188", "1100.00")},
    {"EndInitialMode", "FINALIZE", "<Enter>", "20", Statement("022988", "1000.00"), true},
    {"DeleteAccount", "BANKDEF", "<F4>1020<F9><F3>y<Enter>"},
    {"Purge", "GLTRAIL", "<Enter>", "2", "0388P"},
};

// Something for each operation to do, and something for it to leave alone.
void SetUpBooks(TestCompany& company) {
  company.InstallGeneralLedger({"1000.00", "1010.00", "1020.00", "1030.00", "4000.00", "5000.00"});
  // The order matters: Perform selects account 2 for an account taken over and pairs it with
  // 1030.00, so that one stands second.
  company.Add(std::vector{
      BankAccount({.last_number = "0001002"}),
      BankAccount({.account = "1030.00", .checkbook_balance = "920.00", .initial_mode = true}),
      BankAccount({.account = "1010.00"}), BankAccount({.account = "1020.00"})});

  const auto cleared = Item({.flags = "YNY"});
  const auto check = Item({.kind = "WR", .number = "0005001", .amount = "40.00"});
  const auto transfer = Item({.kind = "DT", .number = "0001002", .flags = "NN "});
  const auto beginning = Item({.account = "1030.00",
                               .kind = "WB",
                               .number = "77",
                               .flags = "NYY",
                               .date = "880220",
                               .amount = "80.00"});
  const auto other = Item({.account = "1020.00"});
  company.Add(std::vector{cleared, check, transfer, beginning, other});
  // The transfer and the beginning item get no history record, and number 0000900 is in the
  // history without an item.
  company.Add(std::vector{HistoryOf(Item({.number = "0000900", .date = "871201"})),
                          HistoryOf(cleared), HistoryOf(check), HistoryOf(other)});
  company.Add(std::vector{Line(cleared, {.line = "000", .account = "1000.00", .debit = "100.00"}),
                          Line(cleared, {.credit = "100.00"}),
                          Line(transfer, {.line = "000", .account = "1000.00", .debit = "100.00"}),
                          Line(transfer, {.account = "1010.00", .credit = "100.00"})});
  // The first record has the number and amount of the check above. The second belongs to 1020.00,
  // the account that DeleteAccount names, which also has an item and a history record.
  company.Add(std::vector{PostRecord({.kind = "DV", .number = "0005001", .amount = "40.00"}),
                          PostRecord({.account = "1020.00", .kind = "WR", .number = "0005002"})});
}

// Returns all that the bookkeeper saw, up to an error window if one appears.
std::string Perform(const Operation& operation, const TestCompany& company) {
  Station station{company};
  operation.on_account_taken_over ? station.SelectAccount(2, "I") : station.SelectAccount();
  // The program is started without the menu, so what it would find in the block has to be filled
  // in before Start.
  station.block.RunParameter = operation.run_parameter;
  station.block.ReportParameters = operation.parameters;
  station.block.SystemSettings.BalancedFlag() = "Y";
  // As the reports found the items.
  station.block.ReportedItemFile =
      company.StampOf("CBMAST", operation.on_account_taken_over ? "1030.00" : "1000.00");
  station.Start(operation.program);

  const auto in_error = [&] { return station.Text().find("Last operation") != std::string::npos; };
  for (const Key key : ParseKeys(operation.keys)) {
    // Stops as soon as the program has ended or failed, so that the remaining keys are not typed
    // into an error window.
    if (!station.IsWaiting() || in_error()) break;
    station.Press(key);
  }
  // Taken before the Enter below, which may replace the error window that the caller wants to
  // compare.
  const std::string seen = station.Text();
  if (in_error()) station.Press(KeyEnter);  // closing down must do no harm either
  return seen + station.Next();
}

class NothingLost : public testing::TestWithParam<std::tuple<Operation, FailingDisk::Fault>> {};

TEST_P(NothingLost, TheBooksEndAsAfterAnUndisturbedRun) {
  const Operation& operation = std::get<Operation>(GetParam());
  const FailingDisk::Fault fault = std::get<FailingDisk::Fault>(GetParam());

  TestCompany start;
  SetUpBooks(start);
  const std::vector<std::string> before = Books(start);
  const TestCompany undisturbed{start};
  const std::string look_of_success = Perform(operation, undisturbed);
  const std::vector<std::string> after = Books(undisturbed);
  // With equal states before and after, the comparisons below could not tell success from failure.
  ASSERT_NE(after, before) << look_of_success;

  // The loop ends with the first run that the fault no longer reaches. If an operation makes 7
  // changes, run 8 goes undisturbed, struck becomes 0, and that run still has to end with the
  // books as after.
  for (int n = 1, struck = true; struck; ++n) {
    SCOPED_TRACE("struck at change " + FormatNumber(n));
    const TestCompany company{start};
    std::string look;
    struck =
        FailingDisk::Run(company.Path(), n, fault, [&] { look = Perform(operation, company); });
    ASSERT_TRUE(struck || n > 1) << "the disk saw no change at all";
    const std::vector<std::string> books = Books(company);
    // The strike may come too late to matter, or be overcome; finished books are accepted whatever
    // the screen showed.
    if (books == after) continue;

    ASSERT_TRUE(struck) << look;
    ASSERT_EQ(books, before) << "half done";
    if (fault != FailingDisk::KillProcess) {  // a killed station shows nothing more
      ASSERT_NE(look, look_of_success) << "nothing was stored, yet it looked like success";
    }
    // Tries again on the same struck books, not on a new copy, so anything the broken run left
    // behind must not hinder the second try.
    Perform(operation, company);
    ASSERT_EQ(Books(company), after);
  }
}

std::string NameOfCase(const testing::TestParamInfo<NothingLost::ParamType>& info) {
  // Indexed by the numeric value of the fault, so the order must follow the enumerators.
  // StoreEntry with the first gives StoreEntryFailsOnce.
  constexpr const char* Faults[] = {"FailsOnce", "FailsForGood", "IsKilled"};
  return std::get<Operation>(info.param).name + Faults[std::get<FailingDisk::Fault>(info.param)];
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

INSTANTIATE_TEST_SUITE_P(Operations, NothingLost,
                         testing::Combine(testing::ValuesIn(Operations),
                                          testing::Values(FailingDisk::FailOnce,
                                                          FailingDisk::FailForGood,
                                                          FailingDisk::KillProcess)),
                         NameOfCase);

}  // namespace
}  // namespace checkbook
