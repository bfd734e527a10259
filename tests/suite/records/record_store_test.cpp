/*
 * Tests the record store with two stores on one company folder standing for two stations, and with
 * child processes and threads where stations must run at once. The second store does not wait for
 * locks, so a lock held too long shows as ErrorFileBusy instead of a test that hangs. The tests go
 * from single operations over stamps, units and postings to competing writers, and end with
 * damaged files, permissions, work files and planted links. Many run a table of cases in one
 * company, so each round has to set its files up again or put them back.
 */
#include "suite/records/record_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <list>
#include <thread>

#include "suite/records/sqlite.h"
#include "suite/system/descriptor.h"
#include "suite/system/linux_dos.h"
#include "suite/system/retry.h"
#include "support/child_process.h"
#include "support/records.h"
#include "support/store_file.h"
#include "support/temporary_folder.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Two stations. The other one gives up at once where it would have to wait.
class RecordStoreTest : public testing::Test {
 protected:
  TestCompany company_;
  const std::string path_ = company_.Path();
  std::unique_ptr<RecordStore> store_ = OpenRecordStore(path_, path_);
  std::unique_ptr<RecordStore> other_ = OpenRecordStore(path_, path_, 0ms);

  // As an older build made it, before accounts had stamps.
  void MakeWithoutStampsOfAccounts(const std::string& name) const {
    // Opening makes the file and closing lets go of it, so that the plain SQL connection below can
    // alter it before the test's own stores open it.
    StoreFile{*store_, name}.Do(OpClose);
    SqlConnection old{path_ + name + ".DAT", {}};
    old.Execute("DROP TABLE accounts");
  }
};

TEST_F(RecordStoreTest, BuildsKeysFromTheBufferWithoutReading) {
  StoreFile master{*store_, "CBMAST"};
  master.Do(OpBuildSearchKey, "1000.00 D0001001");
  EXPECT_EQ(master.request.FileSearchKey, "1000.00");
  master.request.FileKeyNumber = 1;
  master.Do(OpGetKey, Item({.kind = "WR"}).Image());
  EXPECT_EQ(master.request.FileKeyValue, "1000.00W8803150001001");
  // Building a key makes no record current, so there is no position to ask for.
  EXPECT_EQ(master.Do(OpGetPosition), StatusNoRecord);
}

TEST_F(RecordStoreTest, OpeningAndClosingAreHarmlessButMisuseIsAnError) {
  const auto without_paths = OpenRecordStore("", "");
  const StoreFile only_closed{*without_paths, "CBCTRL", *FindCompanyFile("CBCTRL"), OpClose};
  StoreFile control{*store_, "CBCTRL"};
  control.Do(OpInsert, "1000.00");
  EXPECT_EQ(control.Do(OpOpen), StatusOk);
  EXPECT_EQ(control.request.FileRecordLength, 124);
  // Another window of the same program closes the file. The first one must keep both its open file
  // and its current record, which the update below needs.
  StoreFile{*store_, "CBCTRL"}.Do(OpClose);  // as a lookup window would
  EXPECT_EQ(control.Do(OpUpdate, "1000.00 still current"), StatusOk);

  EXPECT_EQ(ErrorRaisedBy([&] { control.Do(FileOperation{8}); }), ErrorBadFileOperation);
  control.request.FileKeyNumber = 1;
  EXPECT_EQ(ErrorRaisedBy([&] { control.Do(OpGetFirst); }), ErrorBadFileOperation);
  control.Do(OpClose);
  EXPECT_EQ(control.request.FileHandle, 0);
  EXPECT_EQ(control.Do(OpClose), StatusOk);
  // Closing twice is harmless, but reading a closed file is an error of the program and raises
  // one.
  EXPECT_EQ(ErrorRaisedBy([&] { control.Do(OpGetFirst); }), ErrorFileNotOpen);
  control.record.pop_back();
  EXPECT_EQ(ErrorRaisedBy([&] { control.Do(OpOpen); }), ErrorFileDamaged);
}

TEST_F(RecordStoreTest, RefusesToWriteOverAnotherStationsChange) {
  const std::vector<std::pair<FileOperation, const char*>> changes[] = {
      {{OpUpdate, "1000.00 theirs"}},
      {{OpUpdate, "1000.00"}},
      {{OpUpdate, "2000.00"}},
      {{OpDelete, ""}},
      {{OpDelete, ""}, {OpInsert, "1000.00"}},  // the same record in the same position
      {{OpCreate, ""}, {OpInsert, "1000.00"}},
  };
  StoreFile mine{*store_, "CBCTRL"};
  StoreFile theirs{*other_, "CBCTRL"};
  for (const auto& change : changes) {
    mine.Do(OpCreate);
    mine.Do(OpInsert, "1000.00");
    theirs.Do(OpGetFirst);
    // Their change comes after mine read its record by inserting it. Even an update with the same
    // image, the second case, counts as a change.
    for (const auto& [operation, image] : change) ASSERT_EQ(theirs.Do(operation, image), StatusOk);
    const auto as_they_left_it = theirs.All();

    // The refusal does not refresh the current record, so the later attempts are refused as well.
    // The key 3000.00 is free, so only the other station's change can be the reason there.
    EXPECT_EQ(mine.Do(OpUpdate, "1000.00 mine"), StatusRecordChanged);
    EXPECT_EQ(mine.Do(OpUpdate, "3000.00"), StatusRecordChanged);
    EXPECT_EQ(mine.Do(OpDelete), StatusRecordChanged);
    EXPECT_EQ(theirs.All(), as_they_left_it);
  }
}

// Whichever station writes, a write to one of an account's records, and only that, gives the
// account another stamp; emptying the file gives every account one.
TEST_F(RecordStoreTest, AnAccountsStampChangesWithItsOwnRecordsAlone) {
  const std::string ours = Item({.number = "1"}).Image().Text();
  const std::string other = Item({.account = "1010.00", .number = "2"}).Image().Text();
  // after_reading is the record that the other station reads before it writes, and changes says
  // whether account 1000.00 must get another stamp. Moving a record counts for the account it
  // leaves as well as for the one it enters.
  const struct {
    const char* write;
    const std::string& after_reading;
    FileOperation operation;
    std::string image;
    bool changes;
  } writes[] = {
      {"another account's new record", ours, OpInsert, Item({.account = "1010.00"}).Image().Text(),
       false},
      {"another account's record changed", other, OpUpdate, Join(other, "x"), false},
      {"another account's record deleted", other, OpDelete, other, false},
      {"a new record", ours, OpInsert, Item({.number = "3"}).Image().Text(), true},
      {"a record changed", ours, OpUpdate, Join(ours, "x"), true},
      {"a record moved to another account", ours, OpUpdate,
       Item({.account = "1020.00"}).Image().Text(), true},
      {"a record moved in from another account", other, OpUpdate,
       Item({.number = "4"}).Image().Text(), true},
      {"a record deleted", ours, OpDelete, ours, true},
      {"the file emptied", ours, OpCreate, "", true},
  };
  StoreFile theirs{*other_, "CBMAST"};
  for (const auto& [write, after_reading, operation, image, changes] : writes) {
    SCOPED_TRACE(write);
    theirs.Do(OpCreate);
    theirs.Do(OpInsert, ours);
    theirs.Do(OpInsert, other);
    StoreFile mine{*store_, "CBMAST"};
    const FileStamp before = store_->StampOfAccount("CBMAST", "1000.00");
    theirs.Do(OpGetEqual, after_reading);
    ASSERT_EQ(theirs.Do(operation, image), StatusOk);
    EXPECT_EQ(store_->StampOfAccount("CBMAST", "1000.00") != before, changes);
  }

  // Read between two writes of one unit, the stamp changes with each.
  StoreFile mine{*store_, "CBMAST"};
  store_->BeginUnit();
  mine.Do(OpInsert, Item({.number = "5"}).Image().Text());
  // A store that gave an account one new stamp for the whole unit would pass the table above but
  // fail here, and whoever read the stamp in between would miss the second write.
  const FileStamp between = store_->StampOfAccount("CBMAST", "1000.00");
  mine.Do(OpInsert, Item({.number = "6"}).Image().Text());
  EXPECT_NE(store_->StampOfAccount("CBMAST", "1000.00"), between);
  store_->CommitUnit();
}

// A file made before accounts had stamps goes by the whole file's stamp, until a write by any
// station gives it theirs. A station that found none before goes by them as soon as they are there.
TEST_F(RecordStoreTest, AFileWithoutStampsOfAccountsGainsThemWithItsFirstWrite) {
  MakeWithoutStampsOfAccounts("CBMAST");
  StoreFile mine{*store_, "CBMAST"};
  StoreFile theirs{*other_, "CBMAST"};
  const FileStamp whole = store_->StampOfAccount("CBMAST", "1000.00");
  EXPECT_EQ(whole, store_->StampOf("CBMAST"));

  theirs.Do(OpInsert, Item({.account = "1010.00"}).Image().Text());
  // The first write was to 1010.00, yet 1000.00 leaves the whole file's stamp too. The second
  // write to 1010.00 then leaves it alone, which shows that the stamps now go by account. store_
  // had the file open before they were there and must still find the same one.
  const FileStamp gained = other_->StampOfAccount("CBMAST", "1000.00");
  EXPECT_NE(gained, whole);
  theirs.Do(OpInsert, Item({.account = "1010.00", .number = "2"}).Image().Text());
  EXPECT_EQ(other_->StampOfAccount("CBMAST", "1000.00"), gained);
  EXPECT_EQ(store_->StampOfAccount("CBMAST", "1000.00"), gained);
  mine.Do(OpInsert, Item({}).Image().Text());
  EXPECT_NE(other_->StampOfAccount("CBMAST", "1000.00"), gained);
}

// Stamps that a unit gave the file go with its rollback, also when they were looked at after a
// unit inside it was rolled back.
TEST_F(RecordStoreTest, AFileWhoseFirstWriteIsRolledBackHasNoStampsOfAccountsAgain) {
  MakeWithoutStampsOfAccounts("CBMAST");
  StoreFile mine{*store_, "CBMAST"};
  for (const bool inner_unit : {false, true}) {
    SCOPED_TRACE(inner_unit ? "after an inner unit" : "alone");
    store_->BeginUnit();
    mine.Do(OpInsert, Item({}).Image().Text());
    if (inner_unit) {
      store_->BeginUnit();
      mine.Do(OpInsert, Item({.number = "2"}).Image().Text());
      store_->RollBackUnit();
      // The rollback of the inner unit must not take away the stamps that the outer unit's first
      // write brought. Having looked them up here, the store must forget them again when the outer
      // unit is rolled back.
      EXPECT_NE(store_->StampOfAccount("CBMAST", "1000.00"), store_->StampOf("CBMAST"));
    }
    store_->RollBackUnit();
    EXPECT_EQ(store_->StampOfAccount("CBMAST", "1000.00"), store_->StampOf("CBMAST"));
  }
}

TEST_F(RecordStoreTest, AWalkHoldsNoLockAndIsFreshAfterAKeyWaitAndInAUnit) {
  StoreFile mine{*store_, "CBCTRL"};
  StoreFile theirs{*other_, "CBCTRL"};
  // Gives the first character of the next record, which is its whole key here, or '-' at the end
  // of the file.
  const auto next = [&] { return mine.Do(OpGetNext) == StatusOk ? mine.record[0] : '-'; };
  for (const char* key : {"1", "3", "5", "7"}) theirs.Do(OpInsert, key);

  mine.Do(OpGetFirst);
  // This would raise ErrorFileBusy if the walk held a lock, as the other station does not wait.
  // The walk may have read ahead to 3 by now, so it meets 2 only because the key wait drops what
  // was read ahead.
  theirs.Do(OpInsert, "2");
  store_->BeforeKeyWait();
  EXPECT_EQ(next(), '2');
  EXPECT_EQ(next(), '3');
  theirs.Do(OpInsert, "4");
  store_->BeginUnit();
  EXPECT_EQ(next(), '4');
  EXPECT_EQ(next(), '5');
  // Written through a second StoreFile of the same store. The walk has just passed 5 and must not
  // go by records it read ahead before this insert.
  StoreFile{*store_, "CBCTRL"}.Do(OpInsert, "6");
  EXPECT_EQ(next(), '6');
}

TEST_F(RecordStoreTest, AUnitKeepsOtherWritersOutFromItsStartAndShowsNothingBeforeItsCommit) {
  StoreFile mine{*store_, "CBCTRL"};
  StoreFile theirs{*other_, "CBCTRL"};
  StoreFile history{*other_, "CBHIST"};
  store_->BeginUnit();
  // Nothing has been written yet, and CBHIST is not a file that the unit uses. Beginning the unit
  // is enough to keep writers out of the whole company.
  EXPECT_EQ(ErrorRaisedBy([&] { history.Do(OpInsert, "1"); }), ErrorFileBusy);
  EXPECT_EQ(ErrorRaisedBy([&] { other_->BeginUnit(); }), ErrorFileBusy);
  mine.Do(OpInsert, "1");
  // Reading is not held up by the unit; it shows the state before it.
  EXPECT_THAT(theirs.All(), IsEmpty());
  store_->CommitUnit();
  EXPECT_THAT(theirs.All(), ElementsAre("1"));
  EXPECT_EQ(history.Do(OpInsert, "1"), StatusOk);
}

TEST_F(RecordStoreTest, APostingKeepsItsFinishedUnitsUnlessTheProgramJustEnds) {
  enum Ending { EndTransaction, Abandon, Destroy };
  for (const Ending ending : {EndTransaction, Abandon, Destroy}) {
    SCOPED_TRACE(ending);
    // Both files have to be empty at the start of each round, or the records left by the round
    // before would be counted below.
    StoreFile history{*other_, "CBHIST", *FindCompanyFile("CBHIST")};
    StoreFile posts{*other_, "CBPOST", *FindCompanyFile("CBPOST")};
    posts.Do(OpInsert, "waiting");

    // Files come and go meanwhile.
    auto store = OpenRecordStore(path_, path_);
    store->BeginPosting();
    store->BeginUnit();
    StoreFile written{*store, "CBHIST"};
    written.Do(OpInsert, "finished");
    written.Do(OpClose);
    store->CommitUnit();
    store->BeginUnit();
    written.Do(OpOpen);
    written.Do(OpInsert, "unfinished");
    StoreFile{*store, "CBPOST"}.Do(OpCreate);

    if (ending == EndTransaction) {
      store->RollBackUnit();
      written.Do(OpEndTransaction);
      // Ending a posting that has already ended does nothing.
      written.Do(OpEndTransaction);
    }
    ending == Destroy ? store.reset() : store->AbandonPosting();
    // Ending and abandoning both keep the finished unit's record and drop the unfinished one.
    // Destroying the store drops both. CBPOST was emptied only in the unfinished unit, so
    // "waiting" comes back in every case.
    EXPECT_EQ(history.All().size(), ending == Destroy ? 0 : 1);
    EXPECT_THAT(posts.All(), ElementsAre("waiting"));
    EXPECT_EQ(history.Do(OpInsert, "no lock is left"), StatusOk);
  }
}

TEST_F(RecordStoreTest, StationsThatWriteAtOnceAllGetThroughAndLoseNothing) {
  constexpr int Stations = 4;
  constexpr int Rounds = 40;
  const auto count_up = [](StoreFile& file) {
    file.Do(OpGetFirst);
    // The number starts after the 7 letters of "counter"; the bare word from the setup counts as
    // 0.
    return file.Do(OpUpdate, Join("counter", FormatNumber(WholeNumber(file.record.substr(7)) + 1)));
  };
  for (const char* name : {"CBCTRL", "GLACCTNN"}) {
    // The records are made through a separate store, so that store_ has opened neither file when
    // the child processes take it over. An SQLite connection must not be carried into a forked
    // process.
    StoreFile{*OpenRecordStore(path_, path_), name}.Do(OpInsert, "counter");
  }

  std::list<ChildProcess> stations;
  for (int number = 0; number < Stations; ++number) {
    stations.emplace_back([&] {
      // Even and odd stations take the files in opposite order, which would end in a deadlock if
      // each file were locked by itself when it is first written.
      StoreFile first{*store_, number % 2 == 0 ? "CBCTRL" : "GLACCTNN"};
      StoreFile second{*store_, number % 2 == 0 ? "GLACCTNN" : "CBCTRL"};
      for (int round = 0; round < Rounds; ++round) {
        store_->BeginUnit();
        EXPECT_EQ(count_up(first), StatusOk);
        EXPECT_EQ(count_up(second), StatusOk);
        store_->CommitUnit();
        // Without a unit, another station can write between the read and the update. The update is
        // then refused, and reading again gives the new count to add to. In a round the first file
        // is counted up twice and the second once, so each file gets 2 * 40 * 2 + 2 * 40 = 240.
        while (count_up(first) == StatusRecordChanged) {
        }
      }
    });
  }
  for (ChildProcess& station : stations) EXPECT_EQ(station.Wait(), ChildProcess::Finished);
  for (const char* name : {"CBCTRL", "GLACCTNN"}) {
    EXPECT_THAT(StoreFile(*store_, name).All(), ElementsAre("counter240"));
  }
}

TEST_F(RecordStoreTest, AStationThatNeverStopsWritingLetsAnotherHaveItsTurn) {
  const auto somebody_waits = [&] {
    // If the queue's lock cannot be had, another station holds it and is waiting to write. When
    // the attempt succeeds, the temporary descriptor gives the lock back at once.
    return !Descriptor::Open(path_ + "locks/write-queue", O_RDWR).Lock(LockKind::Exclusive);
  };
  StoreFile history{*store_, "CBHIST"};
  store_->BeginUnit();
  for (std::size_t turns = 1; turns <= 5; ++turns) {
    const std::jthread other{[&] {
      StoreFile{*OpenRecordStore(path_, path_), "CBHIST"}.Do(OpInsert);
    }};
    // The unit is still open, so the other station has to queue. Committing before it does would
    // prove nothing about whose turn comes next.
    const bool queued = RetryFor(30s, somebody_waits);
    store_->CommitUnit();
    ASSERT_TRUE(queued);

    store_->BeginUnit();
    // Each turn adds one record to CBHIST, so after the third turn there must be 3. Fewer means
    // that this store began its next unit ahead of the one waiting.
    const std::size_t turns_had = history.All().size();
    if (turns_had < turns) store_->CommitUnit();  // or the other could not end
    ASSERT_EQ(turns_had, turns) << "the other station was overtaken";
  }
}

TEST_F(RecordStoreTest, AFileThatIsMissingCutOrForeignIsAnErrorAndIsLeftAsItIs) {
  std::vector<CheckbookMasterRecord> items;
  for (int number = 0; number < 300; ++number)
    items.push_back(Item({.number = ZeroFilled(number, 7)}));
  company_.Add(items);
  const std::string data = ReadFile(path_ + "CBMAST.DAT");
  const std::string index = ReadFile(path_ + "CBMAST.IDX");
  // Half the file, rounded down to whole pages of 4096 bytes: 20480 bytes give 2 * 4096 = 8192.
  const std::size_t half = data.size() / 8192 * 4096;

  // No value stands for a missing file. The wiped file keeps its full length, so its size alone
  // cannot give it away, and the files of CBHIST are sound in themselves but belong elsewhere.
  const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
      {"missing", "CBMAST.DAT", std::nullopt},
      {"missing", "CBMAST.IDX", std::nullopt},
      {"empty", "CBMAST.DAT", ""},
      {"empty", "CBMAST.IDX", ""},
      {"cut between pages", "CBMAST.DAT", data.substr(0, half)},
      {"cut in the last page", "CBMAST.DAT", data.substr(0, data.size() - 10)},
      {"cut", "CBMAST.IDX", index.substr(0, 255)},
      {"second half wiped", "CBMAST.DAT", data.substr(0, half).append(data.size() - half, '\0')},
      {"text", "CBMAST.DAT", std::string(8192, 'x')},
      {"text", "CBMAST.IDX", std::string(256, 'x')},
      {"another file's", "CBMAST.DAT", ReadFile(path_ + "CBHIST.DAT")},
      {"another file's", "CBMAST.IDX", ReadFile(path_ + "CBHIST.IDX")},
      {"another database", "CBMAST.DAT", ReadFile(path_ + "COMPANY.DB")},
  };
  for (const auto& [what, name, contents] : cases) {
    SCOPED_TRACE(Join(name, ": ", what));
    contents ? WriteFile(path_ + name, *contents) : void(fs::remove(path_ + name));
    EXPECT_EQ(ErrorRaisedBy([&] { company_.Images("CBMAST"); }),
              contents ? ErrorFileDamaged : ErrorFileNotFound);
    // A missing file must not be made anew, and a damaged one must keep its bytes, so that
    // whatever is left can still be rescued.
    EXPECT_EQ(fs::exists(path_ + name), contents.has_value());
    EXPECT_TRUE(ReadFile(path_ + name) == contents.value_or(""));
    // Both files are put back whichever was changed, so that each case has a single fault.
    WriteFile(path_ + "CBMAST.DAT", data);
    WriteFile(path_ + "CBMAST.IDX", index);
  }

  fs::remove(path_ + "COMPANY.DB");  // it holds no records
  company_.Delete(items.back());
  EXPECT_EQ(company_.Images("CBMAST").size(), 299);
}

// A member of the group whose umask is 022 makes it again after it was deleted.
TEST_F(RecordStoreTest, ACompanyDatabaseMadeAgainIsTheGroupsWhereTheFolderIs) {
  for (const auto& [folder, expected] :
       {std::pair{fs::perms{0775}, "664"}, {fs::perms{0755}, "644"}}) {
    fs::permissions(path_, folder);
    fs::remove(path_ + "COMPANY.DB");
    // This umask takes the group's write permission from a new file: 666 becomes 644. To reach 664
    // in a folder of 775, the store has to set it from the folder's own. The umask holds for the
    // whole process, so it is restored right after the write.
    const mode_t umask_before = umask(022);
    company_.Add(Item());
    umask(umask_before);
    EXPECT_EQ(ModesOf(path_ + "COMPANY.DB"), expected);
    company_.Delete(Item());
  }
}

TEST_F(RecordStoreTest, AWorkFileIsMadeAnewOverAnythingButNotWhileAnotherStationHasIt) {
  const CatalogEntry& entry = WorkFileEntries().front();
  const TemporaryFolder station;
  const auto store = OpenRecordStore(path_, station.Path());
  const auto twin = OpenRecordStore(path_, station.Path());
  LinuxDos dos{path_, ""};
  const std::string data = station.Path() + "CBDETTST.DAT";
  WriteFile(data, "left by a station that was killed");
  WriteFile(station.Path() + "CBDETTST.IDX", std::string(300, 'x'));

  StoreFile work{*store, "CBDETTST", entry};
  work.Do(OpInsert, "old");
  work.Do(OpCreate);
  work.Do(OpInsert, "new");
  // The twin uses the same station folder. Making the file anew there would wipe the one in use,
  // so it is refused, as is the deletion through DOS.
  EXPECT_EQ(ErrorRaisedBy([&] { StoreFile{*twin, "CBDETTST", entry}; }), ErrorAccessDenied);
  EXPECT_EQ(dos.DeleteFile(data), DosAccessDenied);

  work.Do(OpClose);
  // Opening again keeps the records, unlike OpCreate, so "new" is still there and "old" is not.
  work.Do(OpOpen);
  EXPECT_THAT(work.All(), ElementsAre("new"));
  work.Do(OpClose);
  EXPECT_EQ(dos.DeleteFile(data), DosOk);
}

// Whoever may write the folders can plant them, to have a user write over a file of the user's own.
TEST_F(RecordStoreTest, NoFileIsOpenedThroughALinkPlantedInItsPlace) {
  company_.Add(Item());
  const TemporaryFolder home;
  const TemporaryFolder station;
  const auto add_item = [&] { company_.Add(Item({.number = "0000002"})); };
  const auto make_work_file = [&] {
    const auto store = OpenRecordStore(path_, station.Path());
    StoreFile{*store, "CBDETTST", WorkFileEntries().front()};
  };
  // The first link leads to a valid copy, so nothing but the link itself can be the reason for the
  // refusal. For the others, the contents of the link's target show whether anything was written
  // through it.
  const std::tuple<std::string, std::string, std::function<void()>> cases[] = {
      {path_ + "CBMAST.DAT", ReadFile(path_ + "CBMAST.DAT"), add_item},  // a copy that fits
      {path_ + "COMPANY.DB", "", add_item},  // which SQLite would take for an empty database
      {station.Path() + "CBDETTST.IDX", "precious", make_work_file}};
  for (const auto& [planted, own, write] : cases) {
    SCOPED_TRACE(planted);
    const std::string kept = planted + ".kept";
    // The work file does not exist yet, so in that case there is nothing to set aside or bring
    // back.
    if (fs::exists(planted)) fs::rename(planted, kept);
    WriteFile(home.Path() + "own", own);
    fs::create_symlink(home.Path() + "own", planted);
    EXPECT_EQ(ErrorRaisedBy(write), ErrorAccessDenied);
    EXPECT_TRUE(ReadFile(home.Path() + "own") == own);
    fs::remove(planted);
    if (fs::exists(kept)) fs::rename(kept, planted);
  }
  // The item from the start alone is left: neither attempt to add 0000002 got through.
  EXPECT_EQ(company_.Images("CBMAST").size(), 1);
}

// One planted in place of the station's folder, where the work files are made anew.
TEST_F(RecordStoreTest, NoWorkFileIsMadeThroughALinkInPlaceOfTheStationsFolder) {
  const TemporaryFolder home;
  const TemporaryFolder stations;
  for (const char* name : {"CBDETTST.DAT", "CBDETTST.IDX"})
    WriteFile(home.Path() + name, "precious");
  fs::create_directory_symlink(home.Path(), stations.Path() + "001");
  // Here the link is the folder, not the file. O_NOFOLLOW refuses a link only in the last part of
  // a path, so opening the work file with that flag alone would go through this one.
  const auto store = OpenRecordStore(path_, stations.Path() + "001/");
  EXPECT_EQ(ErrorRaisedBy([&] {
              StoreFile{*store, "CBDETTST", WorkFileEntries().front()};
            }),
            ErrorAccessDenied);
  for (const char* name : {"CBDETTST.DAT", "CBDETTST.IDX"}) {
    EXPECT_EQ(ReadFile(home.Path() + name), "precious");
  }
}

}  // namespace
}  // namespace checkbook
