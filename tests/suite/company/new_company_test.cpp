#include "suite/company/new_company.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "frame/dates.h"
#include "frame/text.h"
#include "suite/company/settings_file.h"
#include "suite/system/command_error.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The fixture's folder, emptied for a company that is made the user's way.
const std::string& Emptied(const TestCompany& company) {
  fs::remove_all(company.Path());
  return company.Path();
}

template <typename Record, typename Counts>
Money Total(const TestCompany& company, Counts counts) {
  Money total;
  for (const Record& record : company.All<Record>()) {
    EXPECT_TRUE(IsValidDate(record.TransactionDate())) << record;
    if (counts(record)) total += SignedAmount(record);
  }
  return total;
}

// Also for a group that shares it: only the owner may change the print command, and only a job's
// owner may rename or remove it.
TEST(NewCompanyTest, MakesAnEmptyCompanyAndLeavesAFolderInUseAlone) {
  const TestCompany company;
  const mode_t umask_before = umask(002);
  MakeCompany(Emptied(company));
  umask(umask_before);
  EXPECT_THAT(company.Images("CBCTRL"), testing::IsEmpty());
  EXPECT_EQ(fs::status(company.Path() + "company.ini").permissions(), fs::perms{0644});
  EXPECT_EQ(fs::status(company.Path() + "printer").permissions(), fs::perms{01775});

  WriteFile(company.Path() + "company.ini", "code = OWN\n");
  EXPECT_THROW(MakeSampleCompany(company.Path(), {}), CommandError);
  EXPECT_EQ(ReadCompanySettings(company.Path()).code, "OWN");
  EXPECT_THAT(company.Images("ZQIDX"), testing::SizeIs(11));
}

// Whoever else controls the folder could swap any file of the company.
TEST(NewCompanyTest, RefusesAFolderThatOthersControl) {
  const TemporaryFolder folder;
  const std::string open = folder.Path() + "open/";
  fs::create_directory(open);
  fs::permissions(open, fs::perms{0777});
  const auto refused = [&](const std::string& why) {
    return ThrowsMessage<CommandError>(HasSubstr(Join(open, ": refused, as ", why)));
  };
  EXPECT_THAT([&] { MakeCompany(open); }, refused("others than its owner and group may write it"));
  if (geteuid() == 0) {
    fs::permissions(open, fs::perms{0775});
    ASSERT_EQ(lchown(open.c_str(), 54321, static_cast<gid_t>(-1)), 0);
    EXPECT_THAT([&] { MakeCompany(open); }, refused("it belongs to user 54321"));
  }
  EXPECT_TRUE(fs::is_empty(open));
}

TEST(NewCompanyTest, TheSampleBooksAgreeInAnyMonth) {
  const struct {
    LocalTime today;
    const char *last_statement, *first_open_period;
  } cases[] = {{{2027, 1, 1}, "261130", "2701"},
               {{2027, 4, 30}, "270228", "2704"},
               {{2028, 4, 1}, "280229", "2804"}};
  for (const auto& each : cases) {
    const TestCompany company;
    MakeSampleCompany(Emptied(company), each.today);
    EXPECT_EQ(company.All<GlControlRecord>().at(0).GlFirstOpenPeriod(), each.first_open_period);
    const BankControlRecord account = company.All<BankControlRecord>().at(0);
    EXPECT_EQ(account.StatementDate(), each.last_statement);

    using Item = CheckbookMasterRecord;
    const Money checkbook = Money::Parse(account.CheckbookBalance());
    const Money statement = Money::Parse(account.EndingStatementBalance());
    EXPECT_EQ(statement + Total<Item>(company, std::mem_fn(&Item::IsCounted)), checkbook);

    const auto before_statement = [&](const HistoryRecord& item) {
      return item.TransactionDate() <= account.StatementDate();
    };
    EXPECT_EQ(Money::Parse(account.HistoryOpeningBalance()) +
                  Total<HistoryRecord>(company, before_statement),
              checkbook);

    // The next statement, as the sample's remarks give it.
    const auto on_next_statement = [](const Item& item) {
      return item.IsPosted() && item.TransactionNumber() != "0002044";
    };
    EXPECT_EQ(statement + Total<Item>(company, on_next_statement), Money::Parse("14811.57"));
  }
}

}  // namespace
}  // namespace checkbook
