#include "suite/company/new_company.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/dates.h"
#include "frame/text.h"
#include "suite/company/settings_file.h"
#include "suite/system/command_error.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string_view WithoutFinalSlash(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path;
}

// Somebody else who wins the race to a folder: while this lives, the first mkdir of `path` finds
// the folder that `make` made there, as if it had been made just after init looked.
class Rival {
 public:
  Rival(std::string path, std::function<void()> make)
      : path_{std::move(path)}, make_{std::move(make)} {
    active = this;
  }
  Rival(const Rival&) = delete;
  Rival& operator=(const Rival&) = delete;
  ~Rival() { active = nullptr; }

  static void Before(const char* path) {
    Rival* const rival = active;
    if (rival == nullptr || WithoutFinalSlash(path) != WithoutFinalSlash(rival->path_)) return;
    active = nullptr;  // its own mkdir is not raced
    rival->make_();
  }

 private:
  static inline Rival* active = nullptr;
  std::string path_;
  std::function<void()> make_;
};

}  // namespace

// Defined in the test program, it takes the place of the C library's for the libraries too.
extern "C" int mkdirat(int folder, const char* name, mode_t modes) noexcept {
  std::error_code unnamed;
  const fs::path place = fs::read_symlink(Join("/proc/self/fd/", FormatNumber(folder)), unnamed);
  Rival::Before((folder == AT_FDCWD || unnamed ? fs::path{name} : place / name).c_str());
  return static_cast<int>(syscall(SYS_mkdirat, folder, name, modes));
}

namespace {

// What init says of the folder; "made" once it has made a company there.
std::string Refusal(const std::string& data_path) {
  try {
    MakeCompany(data_path);
  } catch (const CommandError& error) {
    return error.what();
  }
  return "made";
}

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

// Whatever the umask, others may write nothing, while the group may share the books: only the
// owner may change the print command, and only a job's owner may rename or remove it.
TEST(NewCompanyTest, MakesAnEmptyCompanyAndLeavesAFolderInUseAlone) {
  const TestCompany company;
  const TemporaryFolder parent;
  const mode_t umask_before = umask(0);
  MakeCompany(Emptied(company));
  MakeCompany(parent.Path() + "on/the/books/");
  umask(umask_before);
  EXPECT_EQ(ModesOf(parent.Path() + "on"), "775");
  EXPECT_EQ(ModesOf(parent.Path() + "on/the"), "775");
  EXPECT_THAT(company.Images("CBCTRL"), testing::IsEmpty());
  EXPECT_EQ(ModesOf(company.Path()), "775");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator{company.Path()}) {
    const std::string name = entry.path().filename();
    const char* const expected = name == "company.ini"  ? "644"
                                 : name == "printer"    ? "1775"
                                 : entry.is_directory() ? "775"
                                                        : "664";
    EXPECT_EQ(ModesOf(entry.path()), expected) << name;
  }

  WriteFile(company.Path() + "company.ini", "code = OWN\n");
  EXPECT_THROW(MakeSampleCompany(company.Path(), {}), CommandError);
  EXPECT_EQ(ReadCompanySettings(company.Path()).code, "OWN");
  EXPECT_THAT(company.Images("ZQIDX"), testing::SizeIs(11));
}

// What somebody else may put at `path`, with why init refuses it: a folder that others may write,
// one of another user's, and a link, which could lead to an empty folder of the user's own that
// they can rename.
std::vector<std::pair<std::function<void()>, std::string>> Hostile(const std::string& path,
                                                                   const std::string& own) {
  const auto made = [=](mode_t modes, uid_t owner) {
    return [=] {
      fs::create_directory(path);
      fs::permissions(path, fs::perms{modes});
      ASSERT_EQ(lchown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
    };
  };
  std::vector<std::pair<std::function<void()>, std::string>> hostile = {
      {made(0777, geteuid()), "others than its owner and group may write it"},
      {[=] { fs::create_directory_symlink(own, path); }, "it is a symbolic link"}};
  if (geteuid() == 0) hostile.emplace_back(made(0775, 54321), "it belongs to user 54321");
  return hostile;
}

// Whoever else controls the folder could swap any file of the company: one that was there
// before, or one that somebody made between init's look at the path and its own mkdir.
TEST(NewCompanyTest, RefusesAFolderThatOthersControl) {
  const TemporaryFolder folder;
  const TemporaryFolder own;
  const std::string open = folder.Path() + "open";
  for (const auto& [make, why] : Hostile(open, own.Path())) {
    for (const bool in_the_race : {false, true}) {
      fs::remove_all(open);
      std::optional<Rival> rival;
      if (in_the_race) {
        rival.emplace(open, make);
      } else {
        make();
      }
      EXPECT_THAT(Refusal(open + "/"), HasSubstr(Join(open, "/: refused, as ", why)))
          << (in_the_race ? "made in the race" : "made before");
      EXPECT_TRUE(fs::is_empty(open));
    }
  }
}

// A folder on the way that was there before is the user's choice. One that init found missing,
// and that somebody else made first, could be moved away with the company in it; nothing is made
// in it, nor in one that a link in its place leads to.
TEST(NewCompanyTest, RefusesAFolderOnTheWayThatOthersMadeFirst) {
  const TemporaryFolder folder;
  const TemporaryFolder own;
  const std::string way = folder.Path() + "way";
  for (const auto& [make, why] : Hostile(way, own.Path())) {
    fs::remove_all(way);
    const Rival rival{way, make};
    EXPECT_THAT(Refusal(way + "/to/books/"), HasSubstr(Join(way, ": refused, as ", why)));
    EXPECT_TRUE(fs::is_empty(way));
  }
  fs::remove_all(way);
  fs::create_directory(way);
  fs::permissions(way, fs::perms{0777});
  EXPECT_EQ(Refusal(way + "/to/books/"), "made");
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
