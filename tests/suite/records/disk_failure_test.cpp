/*
 * Runs writes of the record store while the disk fails, fills up or the process is killed, then
 * checks that the files hold the state before or the state after, nothing in between. Several
 * tests repeat one scenario with the fault at change 1, 2, 3 and so on until a run ends unstruck,
 * each time with a fresh company so that no run inherits damage. Those checks read through new
 * stores, since opening is what plays back a journal left behind. The last tests replace a data
 * file by a work file, which goes by a stamp taken beforehand.
 */
#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/syscall.h>

#include <filesystem>

#include "suite/system/signals.h"
#include "support/child_process.h"
#include "support/failing_disk.h"
#include "support/refused_calls.h"
#include "support/store_file.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::unique_ptr<RecordStore> StoreOf(const TestCompany& company) {
  return OpenRecordStore(company.Path(), company.Path());
}

std::string Contents(const std::string& path, std::initializer_list<const char*> names) {
  // A store of its own reads what the next program would find. Each image gets a blank after it,
  // in the order of the names: "item" in CBMAST, nothing in CBHIST and "post" in CBPOST give "item
  // post ".
  const auto store = OpenRecordStore(path, path);
  std::string text;
  for (const char* name : names) {
    for (const std::string& image : StoreFile{*store, name}.All()) text += image + ' ';
  }
  return text;
}

// Copies CBGLDET's "keep" to a work file, as the purge does, and returns the stamp.
FileStamp PrepareReplacement(RecordStore& store) {
  StoreFile lines{store, "CBGLDET"};
  StoreFile copy{store, "CBDETTST", *FindCompanyFile("CBGLDET")};
  // The stamp ties the copy to this state of the file: after a later write to CBGLDET, ReplaceFile
  // returns false. It also does so for a copy with other keys, hence CBGLDET's own entry above,
  // and while a station has the file open, hence the closing below.
  FileStamp stamp = store.StampOf("CBGLDET");
  copy.Do(OpInsert, "keep");
  lines.Do(OpClose);
  copy.Do(OpClose);
  return stamp;
}

// The names of the journals and super-journals in the folder.
std::vector<std::string> JournalsIn(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator{path}) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("-journal") || name.find("-mj") != std::string::npos) names.push_back(name);
  }
  return names;
}

void AddLines(const TestCompany& company) {
  const auto store = StoreOf(company);
  StoreFile lines{*store, "CBGLDET"};
  for (const char* image : {"keep", "purge"}) lines.Do(OpInsert, image);
}

class AtEveryDiskChange : public testing::TestWithParam<FailingDisk::Fault> {};

TEST_P(AtEveryDiskChange, APostingOverSeveralFilesIsAllOrNothing) {
  const std::string before = "item post ";
  const std::string after = "posted history ";
  int n = 0;
  // The first run that is not struck ends the loop. By then the fault has been tried at each
  // change in turn, one per run.
  for (bool struck = true; struck;) {
    SCOPED_TRACE(++n);
    const TestCompany company;
    StoreFile{*StoreOf(company), "CBMAST"}.Do(OpInsert, "item");
    StoreFile{*StoreOf(company), "CBPOST"}.Do(OpInsert, "post");

    bool reported_done = false;
    struck = FailingDisk::Run(company.Path(), n, GetParam(), [&] {
      const auto store = StoreOf(company);
      StoreFile master{*store, "CBMAST"};
      StoreFile history{*store, "CBHIST"};
      StoreFile posts{*store, "CBPOST"};
      const ErrorNumber error = ErrorRaisedBy([&] {
        store->BeginPosting();
        store->BeginUnit();
        master.Do(OpGetFirst);
        master.Do(OpUpdate, "posted");
        history.Do(OpInsert, "history");
        posts.Do(OpCreate);
        store->CommitUnit();
        master.Do(OpEndTransaction);
      });
      EXPECT_THAT(error, AnyOf(ErrorNone, ErrorDeviceIo));
      reported_done = error == ErrorNone;
      store->AbandonPosting();
    });

    // A copy is first opened under another path, and when the old one has nothing left to undo.
    const TestCompany copy{company};
    // The copy was taken before this first reading, so it still holds the journals as the fault
    // left them. Taken afterwards, it would be a company already put in order, and comparing the
    // two would prove nothing.
    const std::string contents = Contents(company.Path(), {"CBMAST", "CBHIST", "CBPOST"});
    // A store that reported success must have kept its work. After an error or a kill either state
    // is right, as the fault may strike when the commit has already taken effect.
    ASSERT_THAT(contents, AnyOf(after, reported_done || !struck ? after : before));
    ASSERT_EQ(Contents(copy.Path(), {"CBMAST", "CBHIST", "CBPOST"}), contents);
    EXPECT_EQ(StoreFile(*StoreOf(copy), "CBHIST").Do(OpInsert), StatusOk);
    EXPECT_EQ(StoreFile(*StoreOf(company), "CBHIST").Do(OpInsert), StatusOk);
  }
  // Guards against a loop that ends early because the fault finds nothing to strike. The unstruck
  // last run counts too, so 31 means 30 struck runs.
  EXPECT_GT(n, 30);
}

TEST_P(AtEveryDiskChange, AFileIsReplacedWholeOrNotAtAll) {
  int n = 0;
  for (bool struck = true; struck;) {
    SCOPED_TRACE(++n);
    const TestCompany company;
    AddLines(company);
    bool replaced = false;
    struck = FailingDisk::Run(company.Path(), n, GetParam(), [&] {
      const auto store = StoreOf(company);
      ErrorRaisedBy([&] {
        replaced = store->ReplaceFile("CBGLDET", "CBDETTST", PrepareReplacement(*store));
      });
    });

    const std::string contents = Contents(company.Path(), {"CBGLDET"});
    // A killed process cannot hand back its result, so the contents tell whether the file was
    // replaced. Anything but "keep " must then be the untouched "keep purge ".
    if (GetParam() == FailingDisk::KillProcess) replaced = !struck || contents == "keep ";
    ASSERT_EQ(contents, replaced ? "keep " : "keep purge ");
    EXPECT_TRUE(struck || replaced);
  }
  EXPECT_GT(n, 10);
}

INSTANTIATE_TEST_SUITE_P(Faults, AtEveryDiskChange,
                         testing::Values(FailingDisk::FailOnce, FailingDisk::FailForGood,
                                         FailingDisk::KillProcess));

TEST(FullDisk, IsNamedAndTheStoreWorksOnOnceThereIsRoom) {
  const TestCompany company;
  const auto store = StoreOf(company);
  StoreFile history{*store, "CBHIST"};
  {
    // The fault begins with the first change and lasts until this object is destroyed at the end
    // of the block. From then on there is room again.
    const FailingDisk full{company.Path(), 1, FailingDisk::FailForGood, ENOSPC};
    EXPECT_EQ(ErrorRaisedBy([&] { history.Do(OpInsert, "lost"); }), ErrorDiskFull);
    EXPECT_EQ(ErrorRaisedBy([&] {
                StoreFile{*store, "CBDETTST", WorkFileEntries()[0]};
              }),
              ErrorDiskFull);
  }
  history.Do(OpInsert, "kept");
  EXPECT_THAT(history.All(), ElementsAre("kept"));
}

TEST(FullDisk, LosesThePostingAndNoLaterWriteSlipsThroughAlone) {
  const TestCompany company;
  const auto store = StoreOf(company);
  StoreFile history{*store, "CBHIST"};
  StoreFile master{*store, "CBMAST"};
  store->BeginPosting();
  history.Do(OpInsert, "finished");
  store->BeginUnit();
  {
    // The disk fails a single time, so the errors after this block come from the store, which
    // remembers that the posting is lost. SQLite may roll back the whole transaction when the disk
    // is full; a write let through after that would be kept without those before it.
    const FailingDisk full{company.Path(), 1, FailingDisk::FailOnce, ENOSPC};
    EXPECT_EQ(ErrorRaisedBy([&] { master.Do(OpInsert, "fails"); }), ErrorDiskFull);
  }
  store->RollBackUnit();
  EXPECT_EQ(ErrorRaisedBy([&] { master.Do(OpInsert, "later"); }), ErrorDiskFull);
  EXPECT_EQ(ErrorRaisedBy([&] { store->BeginUnit(); }), ErrorDiskFull);
  EXPECT_EQ(ErrorRaisedBy([&] { master.Do(OpEndTransaction); }), ErrorDiskFull);
  EXPECT_THAT(history.All(), IsEmpty());
  EXPECT_THAT(master.All(), IsEmpty());
}

// A company with some records in its files, and a unit that stores an entry over several of them,
// as DWENTRY does.
class EntryBooks {
 public:
  EntryBooks() {
    const auto store = StoreOf(company_);
    StoreFile{*store, "CBCTRL"}.Do(OpInsert, "1000.00");
    StoreFile master{*store, "CBMAST"};
    StoreFile lines{*store, "CBGLDET"};
    store->BeginUnit();
    for (int item = 0; item < 150; ++item) {
      master.Do(OpInsert, Join("1000.00D", ZeroFilled(item, 7), " item"));
      lines.Do(OpInsert, Join("line ", ZeroFilled(item, 7)));
    }
    store->CommitUnit();
    before_ = Books();
  }

  const std::string& Path() const { return company_.Path(); }

  ErrorNumber StoreEntry() const {
    const auto store = StoreOf(company_);
    StoreFile control{*store, "CBCTRL"};
    StoreFile master{*store, "CBMAST"};
    StoreFile lines{*store, "CBGLDET"};
    // An error ends the lambda with the unit unfinished, and no rollback is asked for. Destroying
    // the store on return has to undo it, as when a program just ends.
    return ErrorRaisedBy([&] {
      store->BeginUnit();
      control.Do(OpGetFirst);
      control.Do(OpUpdate, "1000.00 next number");
      master.Do(OpInsert, "1000.00D9999999 new item");
      for (const char* line : {"new line 1", "new line 2"}) lines.Do(OpInsert, line);
      store->CommitUnit();
    });
  }

  // All or nothing, and once the next program has opened the company, no journal is left.
  void ExpectEntryWholeOrNone() const {
    EXPECT_THAT(Books(), AnyOf(before_, AllOf(HasSubstr("next number"), HasSubstr("new item"),
                                              HasSubstr("new line 2"))));
    EXPECT_THAT(JournalsIn(company_.Path()), IsEmpty());
  }

 private:
  std::string Books() const { return Contents(company_.Path(), {"CBCTRL", "CBMAST", "CBGLDET"}); }

  TestCompany company_;
  std::string before_;
};

// A file may not grow past the limit that RLIMIT_FSIZE sets, wherever in the unit that strikes.
TEST(FullDisk, IsAFileSizeLimitToo) {
  for (rlim_t limit_bytes = 16 * 1024; limit_bytes <= 64 * 1024; limit_bytes += 2 * 1024) {
    SCOPED_TRACE(limit_bytes);
    const EntryBooks books;
    ChildProcess station{[&] {
      // Past the limit the kernel sends SIGXFSZ, which ends a process by default. When it is
      // ignored, the write fails with EFBIG instead, and the store can report a full disk.
      IgnoreFileSizeLimit();
      const rlimit limit{.rlim_cur = limit_bytes, .rlim_max = RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &limit);
      EXPECT_THAT(books.StoreEntry(), AnyOf(ErrorNone, ErrorDiskFull));
    }};
    EXPECT_EQ(station.Wait(), ChildProcess::Finished);
    books.ExpectEntryWholeOrNone();
  }
}

// SQLite leaves the super-journal of a commit that fails before its end, such as when a journal
// cannot grow. Only a journal that the rollback could not play back needs it still.
TEST(FullDisk, LeavesNoSuperJournalThatNoJournalNeeds) {
  int n = 0;
  for (bool struck = true; struck;) {
    SCOPED_TRACE(++n);
    const EntryBooks books;
    {
      const FailingDisk disk{books.Path(), n, FailingDisk::FailOnce, EFBIG};
      books.StoreEntry();
      // Asked while the disk object still exists. Its block ends here, so that a fault that has
      // not struck yet cannot hit the checks.
      struck = disk.HasStruck();
    }
    // This looks before anything opens the company again. A super-journal by itself fails the
    // test; beside a "-journal" it is accepted, since that journal may still refer to it.
    EXPECT_THAT(JournalsIn(books.Path()), AnyOf(IsEmpty(), Contains(HasSubstr("-journal"))));
    books.ExpectEntryWholeOrNone();
  }
  EXPECT_GT(n, 10);
}

TEST(FullDisk, SpoilsAWorkFileRatherThanShortenIt) {
  const TestCompany company;
  const auto store = StoreOf(company);
  StoreFile work{*store, "CBDETTST", WorkFileEntries()[0]};
  work.Do(OpInsert, "line");
  {
    const FailingDisk full{company.Path(), 1, FailingDisk::FailOnce, ENOSPC};
    // The fault strikes here without an exception. The work file keeps the error for its next
    // operations, up to and including the first close, and afterwards it no longer exists.
    store->BeforeKeyWait();
  }
  EXPECT_EQ(ErrorRaisedBy([&] { work.Do(OpGetFirst); }), ErrorDiskFull);
  EXPECT_EQ(ErrorRaisedBy([&] { work.Do(OpClose); }), ErrorDiskFull);
  EXPECT_EQ(work.Do(OpClose), StatusOk);
  EXPECT_EQ(ErrorRaisedBy([&] { work.Do(OpOpen); }), ErrorFileNotFound);
}

class ReplaceFile : public testing::Test {
 protected:
  ReplaceFile() {
    AddLines(company_);
    stamp_ = PrepareReplacement(*StoreOf(company_));
  }

  bool Replace() { return StoreOf(company_)->ReplaceFile("CBGLDET", "CBDETTST", stamp_); }

  TestCompany company_;
  FileStamp stamp_;
};

TEST_F(ReplaceFile, WaitsUntilNoStationHasTheFileOpenAndGoesByEachStampOnce) {
  const auto other = StoreOf(company_);
  StoreFile lines{*other, "CBGLDET"};
  EXPECT_FALSE(Replace());
  lines.Do(OpClose);
  EXPECT_TRUE(Replace());
  EXPECT_FALSE(std::filesystem::exists(company_.Path() + "CBDETTST.IDX"));

  PrepareReplacement(*other);
  // The second copy's stamp was dropped, and stamp_ is still the first one, which the replaced
  // file no longer has. A copy lying ready is not enough.
  EXPECT_FALSE(Replace());
  lines.Do(OpOpen);
  lines.request.FileKeyNumber = 1;
  EXPECT_THAT(lines.All(), ElementsAre("keep"));
}

TEST_F(ReplaceFile, RefusesAfterAnyWrite) {
  // OpCreate comes last because it empties the file, and the others need a first record to work
  // on. OpUpdate writes back the image just read, so even a write that alters no byte makes the
  // stamp out of date.
  for (const FileOperation write : {OpInsert, OpUpdate, OpDelete, OpCreate}) {
    const auto other = StoreOf(company_);
    stamp_ = PrepareReplacement(*other);
    StoreFile lines{*other, "CBGLDET"};
    lines.Do(OpGetFirst);
    lines.Do(write);
    lines.Do(OpClose);
    EXPECT_FALSE(Replace()) << write;
  }
}

TEST_F(ReplaceFile, RefusesACopyWithOtherKeys) {
  StoreFile{*StoreOf(company_), "CBDETTST", WorkFileEntries()[0]}.Do(OpClose);
  EXPECT_FALSE(Replace());
  EXPECT_EQ(Contents(company_.Path(), {"CBGLDET"}), "keep purge ");
}

// The new file keeps the old one's permissions, which are set through the copy's descriptor alone:
// a call by path could be aimed through a link, and without /proc the C library has no call that
// refuses to follow one.
TEST_F(ReplaceFile, GivesTheNewFileTheOldOnesPermissionsWithoutACallByPath) {
  constexpr long ChangeModeByPathAndFlags = 452;  // fchmodat2, which older headers lack
  const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::group_write;
  fs::permissions(company_.Path() + "CBGLDET.DAT", permissions);
  ChildProcess station{[&] {
    RefuseSystemCalls({SYS_chmod, SYS_fchmodat, ChangeModeByPathAndFlags}, EPERM);
    EXPECT_TRUE(Replace());
  }};
  EXPECT_EQ(station.Wait(), ChildProcess::Finished);
  EXPECT_EQ(fs::status(company_.Path() + "CBGLDET.DAT").permissions(), permissions);
  EXPECT_EQ(Contents(company_.Path(), {"CBGLDET"}), "keep ");
}

TEST_F(ReplaceFile, LeavesNoJournalOfAKilledStationToTheNewFile) {
  ChildProcess station{[&] {
    const auto store = StoreOf(company_);
    StoreFile lines{*store, "CBGLDET"};
    store->BeginUnit();
    // Pages that do not fit the cache go to the data file before the commit, and SQLite needs a
    // journal on the disk before that.
    for (int line = 0; line < 25'000; ++line) lines.Do(OpInsert);  // more than the cache holds
    ChildProcess::Freeze();
  }};
  station.AwaitFreeze();
  station.Kill();
  // SQLite would play a journal left under this name into the new file at its next opening and mix
  // old pages into it, so Replace has to deal with it first.
  ASSERT_TRUE(std::filesystem::exists(company_.Path() + "CBGLDET.DAT-journal"));
  EXPECT_TRUE(Replace());
  EXPECT_EQ(Contents(company_.Path(), {"CBGLDET"}), "keep ");
}

}  // namespace
}  // namespace checkbook
