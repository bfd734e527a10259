/*
 * Exercises the data files directly, without a screen program, from a callback that runs at the
 * test station. The tests look at three things: the status or error a call gives, the contents of
 * the record area after it, and the files left in the company's folder. Several set up the
 * installed modules, the network flag or the station first, because these decide whether a file is
 * reached at all and where it lies. Records are added or deleted through the company, behind the
 * program's back, to show what it finds afterwards.
 */
#include "files/data_files.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "files/selected_account.h"
#include "files/unit_of_work.h"
#include "support/records.h"
#include "support/station.h"
#include "support/store_file.h"

namespace checkbook {
namespace {

using testing::ElementsAre;

using FileWork = std::function<void(DataFiles&, ProgramRun&)>;

// Runs the work at the station, outside any error trap.
void WithFiles(Station& station, const FileWork& work) {
  // The work is copied into the callback, since work that waits for a key goes on after Start has
  // returned.
  station.Start([work](Runtime& runtime, HandOverBlock& block) {
    ProgramRun run{runtime, block};
    DataFiles files{run};
    work(files, run);
    return ProgramEnd{};
  });
}

class DataFilesTest : public testing::Test {
 protected:
  void Run(const FileWork& work) { WithFiles(station_, work); }

  TestCompany company_;
  Station station_{company_};
};

TEST_F(DataFilesTest, AnErrorIsRaisedAtOnceAndTheRequestSaysWhere) {
  std::filesystem::remove(company_.Path() + "CBHIST.DAT");
  Run([](DataFiles& files, ProgramRun& run) {
    // Files are opened in the order listed. The master is open before the missing history file
    // raises the error, and it stays open.
    EXPECT_EQ(ErrorRaisedBy([&] {
                ApplyOpToFiles(OpOpen, {&files.master, &files.history});
              }),
              ErrorFileNotFound);
    EXPECT_EQ(run.request.FileName, "CBHIST");
    EXPECT_TRUE(files.master.IsOpen());
    EXPECT_FALSE(files.history.IsOpen());
  });
}

TEST_F(DataFilesTest, ARequiredWriteThatIsRefusedIsAnErrorAndUndoesItsUnit) {
  Run([](DataFiles& files, ProgramRun& run) {
    files.CallMasterFile(OpOpen);
    files.master.Record() = Item();
    const auto store_twice = [&] {
      UnitOfWork unit{run.runtime};
      RequireWritten(files.CallMasterFile(OpInsert));
      // The same record a second time is a duplicate, so the error leaves the function before
      // Commit. The unit is undone as it goes out of scope, and the first insert goes with it.
      RequireWritten(files.CallMasterFile(OpInsert));
      unit.Commit();
    };
    EXPECT_EQ(ErrorRaisedBy(store_twice), 98);
    EXPECT_EQ(files.CallMasterFile(OpGetFirst), StatusNoRecord);

    // The file is empty again, yet the key of the item last worked on can still be asked for.
    files.CallMasterFile(OpGetKey);
    EXPECT_EQ(files.gateway.CurrentKey, "1000.00D0001001");
  });
}

TEST_F(DataFilesTest, FilesOfAPostingAreListedAndOnANetworkLogged) {
  for (const bool network : {false, true}) {
    Run([&](DataFiles& files, ProgramRun& run) {
      run.NetworkFlag = network;
      ApplyOpToFiles(OpBeginTransaction, {&files.distribution, &files.gl_summary});
      // An entry is one byte for the length of the name, then the name padded to eight characters:
      // 7 and "CBGLDET ", 5 and "CB2GL   ". The octal escapes end before the letter, because C is
      // not an octal digit.
      EXPECT_EQ(files.gateway.TransactionFileList, "\7CBGLDET \5CB2GL   ");
      EXPECT_EQ(run.request.FileName, "\5CB2GL");
      EXPECT_EQ(std::filesystem::exists(company_.Path() + "locks/CB2GL"), network);

      // A folder where the lock file belongs makes the lock impossible. Only the run on a network
      // tries to take it, so only that one fails.
      std::filesystem::create_directories(company_.Path() + "locks/CBMAST");
      EXPECT_EQ(ErrorRaisedBy([&] { files.CallMasterFile(OpBeginTransaction); }),
                network ? ErrorNetworkLock : ErrorNone);
    });
  }
}

TEST_F(DataFilesTest, AFileOfAModuleThatIsNotInstalledIsLeftAlone) {
  // The general ledger is not switched on either, so of the three files only the dictionary is
  // reached.
  station_.block.SystemSettings.CheckbookInstalled() = "0";
  std::vector<std::string> reached;
  station_.intercept = [&](const FileRequest& request) {
    reached.push_back(request.FileName);
    return false;
  };
  Run([](DataFiles& files, ProgramRun&) {
    ApplyOpToFiles(OpOpen, {&files.control, &files.gl_account, &files.dictionary});
    // The call reports success without a request to the record manager, and leaves an empty
    // record.
    EXPECT_EQ(files.CallGlAccountFile(OpGetEqual), StatusOk);
    EXPECT_EQ(files.gl_account.Record(), GlAccountRecord{});
    ForEachRecord(files.control, [](BankControlRecord&) {
      // A walk over a file that is left alone visits no record, so reaching this point is a
      // failure.
      ADD_FAILURE();
      return Walk::Stop;
    });
  });
  EXPECT_THAT(reached, ElementsAre("ZQIDX"));
}

TEST_F(DataFilesTest, AKeyThatIsNotFoundLeavesANoticeInTheRecord) {
  station_.block.GLInstalled = true;
  Run([](DataFiles& files, ProgramRun&) {
    ApplyOpToFiles(OpOpen, {&files.control, &files.gl_account, &files.dictionary});
    // A failed read by position leaves the record as it was. Only the read by key below puts the
    // notice there.
    files.CallGlAccountFile(OpGetFirst);
    EXPECT_EQ(files.gl_account.Record(), GlAccountRecord{});
    files.CallGlAccountFile(OpGetEqual);
    // The notice starts behind the seven characters of the account number. Here those are blank,
    // while the bank account read below keeps the "1000.00" it was asked for.
    EXPECT_EQ(TrimRight(files.gl_account.Record().Image()), "       *** Not in file ***");

    EXPECT_EQ(files.ReadBankAccount("1000.00"), StatusNoRecord);
    EXPECT_EQ(TrimRight(files.control.Record().Image()), "1000.00*** Not in file ***");

    EXPECT_EQ(ErrorRaisedBy([&] { files.BuildIndexCreateBlock("NONE"); }), ErrorIndexDefinition);
    // In the dictionary the notice starts at the first character, so this field holds its first
    // eight.
    EXPECT_EQ(files.dictionary.Record().DictFileName(), "*** Not ");
  });
}

TEST_F(DataFilesTest, AWalkOfOneAccountStopsAtTheNext) {
  // The two outer items have the closest account numbers on either side, 0999.00 and 1000.01. Both
  // items of 1000.00 go, whatever their kind.
  const auto before = Item({.account = "0999.00"});
  const auto after = Item({.account = "1000.01"});
  company_.Add(std::vector{before, Item(), Item({.kind = "WW"}), after});
  Run([](DataFiles& files, ProgramRun&) {
    files.CallMasterFile(OpOpen);
    DeleteAllOfAccount(files.master, "1000.00");
  });
  EXPECT_THAT(company_.All<CheckbookMasterRecord>(), ElementsAre(before, after));
}

TEST_F(DataFilesTest, EachStationOfANetworkHasItsOwnWorkFiles) {
  const FileWork keep_an_item = [](DataFiles& files, ProgramRun& run) {
    files.dictionary.Access(OpOpen);
    files.CallItemWorkFile(OpCreate);
    files.item_work.Record().Description() = FormatNumber(run.block.StationNumber);
    EXPECT_EQ(files.CallItemWorkFile(OpInsert), StatusOk);
    // Holds the station here with its work file in place. All three files then exist at once, and
    // a shared one would show the wrong station number below.
    run.runtime.keyboard.AwaitKey();

    files.CallItemWorkFile(OpGetFirst);
    EXPECT_EQ(WholeNumber(files.item_work.Record().Description()), run.block.StationNumber);
    files.CallItemWorkFile(OpClose);
    files.DeleteWorkFile(files.item_work);
    // Deleting a work file that is already gone must pass without an error.
    files.DeleteWorkFile(files.item_work);
  };
  Station second{company_, 2};
  // Has to stand between the two stations: the second still belongs to a network and gets its own
  // folder, while the third works alone in the company's folder.
  company_.settings.network = false;
  Station single{company_, 3};
  const std::pair<Station*, std::string> places[] = {
      {&station_, "stations/001/"}, {&second, "stations/002/"}, {&single, ""}};

  // All stations are started before the first is let go on. The second loop releases them one by
  // one and checks that both parts of the file are gone.
  for (const auto& [station, folder] : places) WithFiles(*station, keep_an_item);
  for (const auto& [station, folder] : places) {
    const std::string stem = company_.Path() + folder + "CBMASTST";
    EXPECT_TRUE(std::filesystem::exists(stem + ".DAT")) << stem;
    station->Type("x");
    EXPECT_FALSE(std::filesystem::exists(stem + ".DAT") || std::filesystem::exists(stem + ".IDX"));
  }
}

TEST_F(DataFilesTest, TheSelectedAccountIsKnownByItsPositionWhateverElseComesAndGoes) {
  const auto first = BankAccount({.account = "3000.00"});
  const auto second = BankAccount({.account = "2000.00", .initial_mode = true});
  // Positions follow the order of adding, not the key: 3000.00 is at 1 and 2000.00 at 2, although
  // 2000.00 sorts first.
  company_.Add(std::vector{first, second});
  Run([&](DataFiles& files, ProgramRun& run) {
    files.CallBankControlFile(OpOpen);
    // Nothing has been selected yet.
    EXPECT_FALSE(LocateSelectedBankAccount(files));
    files.ReadBankAccount("2000.00");
    SelectCurrentAccount(files);
    EXPECT_EQ(run.block.SystemSettings.SelectedAccount(), 2);
    EXPECT_EQ(run.block.SystemSettings.AccountMode(), "I");

    // The records around the selected one change, and another key now sorts first, but the
    // selected account is still found at position 2.
    company_.Delete(first);
    company_.Add(BankAccount({.account = "1000.00"}));
    EXPECT_TRUE(LocateSelectedBankAccount(files));
    EXPECT_EQ(files.control.Record(), second);

    company_.Delete(second);
    EXPECT_FALSE(LocateSelectedBankAccount(files));
    company_.Add(BankAccount({.account = "1050.00"}));  // in the place of the deleted one
    // A position that is filled again is not enough. The record found there must still be the
    // account that was selected.
    EXPECT_FALSE(LocateSelectedBankAccount(files));
  });
}

}  // namespace
}  // namespace checkbook
