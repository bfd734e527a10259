/*
 * Drives the station record and the posting lock through a small program whose two hooks let a
 * test step in before the lock and while it is held. Opening claims a record in ZQTRANS.DAT,
 * locking enters the names of the posting files in it, and releasing takes them out again. The
 * checks then look at the stored records and try the lock from a second network handle.
 */
#include "files/posting_lock.h"

#include <gmock/gmock.h>

#include <latch>

#include "files/data_files.h"
#include "files/unit_of_work.h"
#include "suite/system/flock_network.h"
#include "support/postings.h"
#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each name follows a byte that holds its length, 6, and CBMAST is padded to eight characters.
constexpr const char* BusyRecord = "001TST\6CBMAST  \6CBHIST";

// Runs `during` as a posting on CBMAST and CBHIST, and `before` once its record is claimed.
class SmallPosting final : public Program {
 public:
  using Program::Program;

  std::function<void()> before = [] {};
  std::function<void(DataFiles&)> during = [](DataFiles&) {};

 private:
  void Run() override {
    ApplyOpToFiles(OpOpen, {&files_.master, &files_.history});
    station_.OpenStationRecord();
    before();
    PostingLock lock{files_.gateway, station_, {&files_.master, &files_.history}};
    lock.LockPostingFiles();
    during(files_);
    lock.ReleasePostingFiles();
  }

  // Must be declared ahead of station_, which is built from this member's gateway, because members
  // are initialised in declaration order.
  DataFiles files_{run_};
  StationFile station_{files_.gateway};
};

void Post(Station& station, const std::function<void(SmallPosting&)>& arrange = {}) {
  station.block.RunParameter = "10";
  station.Start([arrange](Runtime& runtime, HandOverBlock& block) {
    ProgramRun run{runtime, block};
    SmallPosting posting{run};
    // The hooks are set between construction and Execute, so they are in place when Run calls
    // them.
    if (arrange) arrange(posting);
    return posting.Execute();
  });
}

bool OthersCanLock(const TestCompany& company) {
  FlockNetwork network{company.Path(), 2};
  return network.LogLogicalRecord("\6CBHIST") && network.LockLogicalRecordSet(0);
}

void StoreStationRecords(const TestCompany& company, const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records) bytes += Fit(record, 256);
  WriteFile(company.Path() + "ZQTRANS.DAT", bytes);
}

TEST(StationFileTest, ClaimsItsIdleRecordAnEmptySlotOrANewOne) {
  const std::string empty(256, '\0');
  // Without a network the station is 100TST. On one, the first record that is empty or the
  // station's own and idle is taken: the empty slot wins over a later 001TST, and 001OLD wins over
  // a later empty slot. A record that still lists files is passed over, so a new one is appended.
  const struct {
    bool network;
    std::vector<std::string> before, after;
  } cases[] = {
      {false, {}, {"100TST"}},
      {true, {"002TST", empty, "001TST"}, {"002TST", "001TST", "001TST"}},
      {true, {"002TST", "001OLD", empty}, {"002TST", "001TST", empty}},
      {true, {BusyRecord}, {BusyRecord, "001TST"}},
  };
  for (const auto& each : cases) {
    TestCompany company;
    company.settings.network = each.network;
    StoreStationRecords(company, each.before);
    Station station{company};
    Post(station);
    EXPECT_EQ(StationRecords(company), each.after);
  }
}

TEST(StationFileTest, StationsThatClaimAtOnceGetARecordEach) {
  constexpr int Stations = 8;
  TestCompany company;
  // Four empty slots serve eight stations, so four claims can reuse a slot and the others must
  // append.
  StoreStationRecords(company, std::vector(Stations / 2, std::string(256, '\0')));
  std::latch ready{Stations};
  std::vector<std::string> expected;
  {
    // Leaving this scope joins the threads, so the records are complete before they are compared.
    std::vector<std::jthread> threads;
    for (int number = 1; number <= Stations; ++number) {
      expected.push_back(ZeroFilled(number, 3) + "TST");
      threads.emplace_back([&, number] {
        Station{company, number}.Start([&](Runtime& runtime, HandOverBlock& block) {
          ProgramRun run{runtime, block};
          run.NetworkFlag = true;
          Gateway gateway{run};
          ready.arrive_and_wait();
          StationFile{gateway}.OpenStationRecord();
          return ProgramEnd{};
        });
      });
    }
  }
  EXPECT_THAT(StationRecords(company), testing::UnorderedElementsAreArray(expected));
}

TEST(PostingLockTest, HoldsAndRegistersTheFilesUntilTheRelease) {
  TestCompany company;
  Station station{company};
  Post(station, [&](SmallPosting& posting) {
    posting.during = [&](DataFiles& files) {
      EXPECT_THAT(StationRecords(company), ElementsAre(BusyRecord));
      EXPECT_FALSE(OthersCanLock(company));
      EXPECT_EQ(files.gateway.Run().request.FileLockMode, 1);
    };
  });
  EXPECT_EQ(station.Next(), MenuProgram);
  EXPECT_THAT(StationRecords(company), ElementsAre("001TST"));
}

TEST(PostingLockTest, AnErrorKeepsFinishedUnitsAndUnlocksBeforeItsWindowWaits) {
  TestCompany company;
  Station station{company};
  Post(station, [](SmallPosting& posting) {
    posting.during = [](DataFiles& files) {
      for (const char* number : {"1", "2"}) {
        UnitOfWork unit{files.gateway.Run().runtime};
        files.master.Record() = Item({.number = number});
        RequireWritten(files.CallMasterFile(OpInsert));
        // The second unit inserts item 2 twice. The refused duplicate raises error 98 before
        // Commit, so the first insert of item 2 is undone too, while item 1 stays.
        if (*number == '2') RequireWritten(files.CallMasterFile(OpInsert));
        unit.Commit();
      }
    };
  });
  EXPECT_THAT(station.Text(), HasSubstr("Error 98"));
  EXPECT_THAT(station.Text(), HasSubstr("CBMAST"));
  EXPECT_THAT(company.All<CheckbookMasterRecord>(), ElementsAre(Item({.number = "1"})));
  // No key has been typed, so the error window is still up. The lock is already gone by now, but
  // the station's record still lists the files.
  EXPECT_TRUE(OthersCanLock(company));
  EXPECT_THAT(StationRecords(company), ElementsAre(BusyRecord));
}

TEST(PostingLockTest, NothingIsPostedWhenTheStationsRecordWasTakenAway) {
  TestCompany company;
  Station station{company};
  Post(station, [&](SmallPosting& posting) {
    // Replaces the file after the claim, so the lock attempt finds 002TST where the station's own
    // record was.
    posting.before = [&] { StoreStationRecords(company, {"002TST"}); };
    posting.during = [](DataFiles&) { ADD_FAILURE(); };
  });
  EXPECT_THAT(station.Text(), HasSubstr("Error 246"));
  EXPECT_TRUE(OthersCanLock(company));
  EXPECT_THAT(StationRecords(company), ElementsAre("002TST"));
}

}  // namespace
}  // namespace checkbook
