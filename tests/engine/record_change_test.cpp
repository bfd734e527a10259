/*
 * Changes and deletes records through the record menu, often while another station alters the same
 * record between the keystrokes. Direct writes to the company's file play the other station, and
 * an intercepted file request covers the moment between the program's last look and its write. The
 * tests then compare the screen, which shows what the user was told, with the file, which shows
 * what was really saved.
 */
#include <algorithm>

#include "engine/engine_trial.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RecordChangeTest : public EngineTrial {
 protected:
  void StartWithThree() { StartAtRecordMenu({"0001.00Ann", "0002.00Bob", "0003.00Anna"}); }
  void StartDirect() {
    // Set from the hook because the state exists only once the program has been built.
    hooks["ProgramStart"] = [this] { State().DirectMode = true; };
    Start();
  }

  // The record manager answers that operation with StatusRecordChanged, once.
  void ConflictAt(
      FileOperation operation, const std::function<void()>& other_station = [] {}) {
    station.intercept = [=, done = false](FileRequest& request) mutable {
      // The operation is tested first, so only a matching request uses up the single conflict.
      // Other requests, and later ones of the same kind, return false and go on to the file.
      if (request.FileOp != operation || std::exchange(done, true)) return false;
      other_station();
      request.FileStatus = StatusRecordChanged;
      return true;
    };
  }
};

TEST_F(RecordChangeTest, SavesAChangeUnlessAHookOrEscPreventsIt) {
  StartWithThree();
  RefuseIn("BeforeChange");
  Type("<F2>");
  EXPECT_TRUE(AtRecordMenu());

  hooks.clear();
  RefuseIn("BeforeRewrite");
  Type("<F2><Enter>Eve<Enter>");
  EXPECT_EQ(Stored()[0], "0001.00Ann");
  hooks.clear();
  calls.clear();
  Type("<F9>");
  // After the refused rewrite the entry is back at field 1 with "Eve" still in place, so F9 passes
  // both fields through ChangeField again before saving.
  EXPECT_THAT(calls,
              ElementsAre("ChangeField", "NextField", "BeforeField", "ChangeField", "NextField",
                          "BeforeRewrite", "RecordWritten", "FieldShown", "FieldShown"));

  Type("<F2><Enter>Zed<Up><Esc>");
  EXPECT_TRUE(AtTopMenu());
  EXPECT_EQ(Stored()[0], "0001.00Eve");
}

TEST_F(RecordChangeTest, ANewKeyMustBeFreeAndLeadsOnToTheNeighbour) {
  StartWithThree();
  // Key 3 belongs to Anna, so the change is held. Once the message is gone, 9 is free and Ann
  // moves behind the others, which leaves Bob as the neighbour to show.
  Type("<F2>3<F9>");
  EXPECT_THAT(station.Row(25), HasSubstr("Record already exists."));
  Type("<Esc>9<F9>");
  EXPECT_EQ(Shown(4), "Bob");
  EXPECT_THAT(Stored(), ElementsAre("0002.00Bob", "0003.00Anna", "0009.00Ann"));
}

TEST_F(RecordChangeTest, DeletesOnlyAfterAYes) {
  StartWithThree();
  // None of these keys answers the question, so it stays on the screen.
  Type("<F3>x?<Enter><F2>");
  EXPECT_EQ(station.TextAt(25, 24, 34), "Should I delete this record? (Y/N)");
  EXPECT_EQ(station.Cursor(), (Position{25, 59}));
  // Both "n" and Esc decline.
  Type("n<F3><Esc>");
  RefuseIn("BeforeDelete");
  Type("<F3>y");
  EXPECT_EQ(Stored().size(), 3U);
  EXPECT_EQ(Shown(3), "0001.00");

  hooks.clear();
  // After each delete the next record is on the screen, so the following F3 applies to it. Either
  // case of the letter counts as a yes.
  Type("<F3>y<F3>Y<F3>y");
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_TRUE(AtTopMenu());
}

TEST_F(RecordChangeTest, AfterADeleteTheNearestRecordOfTheSearchIsShown) {
  const struct {
    std::string keys;
    std::string shown;
  } cases[] = {{"<F7>", "Anna"},
               {"<F7><F7>", "Bob"},
               {"<F7><F7><F8>", "Ann"},
               {"<F7><F8>", "Bob"},
               {"<Esc><F4><Enter>ann<F9>", "Anna"}};
  for (const auto& test : cases) {
    // The company outlives each round, so leftovers would collide with the three records added
    // next.
    for (const BankControlRecord& record : company.All<BankControlRecord>()) company.Delete(record);
    StartWithThree();
    Type(test.keys + "<F3>y");
    EXPECT_EQ(Shown(4), test.shown) << test.keys;
    EXPECT_EQ(Stored().size(), 2U);
  }
}

TEST_F(RecordChangeTest, TheSecondStationEditsTheFirstOnesVersion) {
  StartWithThree();
  Type("<F2><Enter>Mine");
  company.Rewrite(RecordOf("0001.00Theirs"));
  // The "x" does not dismiss the message, only the Esc that follows does.
  Type("<F9>x");
  EXPECT_THAT(station.Row(25), HasSubstr("Another station has changed this record."));
  Type("<Esc>");
  EXPECT_EQ(Shown(4), "Theirs");
  // The change starts afresh on the other station's version, so the hook is asked a second time.
  EXPECT_EQ(std::ranges::count(calls, "BeforeChange"), 2);

  // The file again holds what was first read, but the comparison is with "Theirs", the version now
  // on the screen, so this is a conflict too.
  company.Rewrite(RecordOf("0001.00Ann"));  // no longer what the user sees
  Type("<F9><Enter>");
  EXPECT_EQ(Shown(4), "Ann");

  company.Rewrite(RecordOf("0001.00Theirs"));
  Type("<F9><Enter>7<Enter><End> and mine<F9>");
  EXPECT_EQ(Stored().back(), "0007.00Theirs and mine");
}

TEST_F(RecordChangeTest, ARewriteThatChangedNothingIsNoConflict) {
  StartWithThree();
  // The update is answered as a conflict although the file still holds what the user saw. The save
  // therefore goes through without a message.
  ConflictAt(OpUpdate);
  Type("<F2><Enter>Mine<F9>");
  EXPECT_TRUE(AtRecordMenu());
  EXPECT_EQ(Stored()[0], "0001.00Mine");
}

TEST_F(RecordChangeTest, NothingIsMovedDeletedOrRevivedUnseen) {
  StartWithThree();
  const auto expect_given_up = [this](const std::string& keys) {
    Type(keys);
    EXPECT_THAT(station.Row(25), HasSubstr("changed or deleted this record")) << keys;
    Type("<Esc>");
    EXPECT_TRUE(AtTopMenu());
    // Finds the first record again, so that the next case starts from its current contents.
    Type("<F4><F9>");
  };
  company.Rewrite(RecordOf("0001.00One"));
  expect_given_up("<F3>y");
  company.Rewrite(RecordOf("0001.00Two"));
  expect_given_up("<F2>9<F9>");
  company.Delete(RecordOf("0001.00Two"));
  // The record was deleted elsewhere, and saving it must not bring it back.
  expect_given_up("<F2><F9>");

  // The other station strikes when the delete itself is requested. Here the new version is shown
  // at the record menu, instead of the command being given up.
  ConflictAt(OpDelete, [this] { company.Rewrite(RecordOf("0002.00Late")); });
  Type("<F3>y<Esc>");
  EXPECT_TRUE(AtRecordMenu());
  EXPECT_EQ(Shown(4), "Late");
  EXPECT_THAT(Stored(), ElementsAre("0002.00Late", "0003.00Anna"));
}

TEST_F(RecordChangeTest, DirectModeMakesItsRecordAndEndsAfterOneSave) {
  StartDirect();
  // With an empty file, direct mode stores a blank record at once and edits that one.
  EXPECT_THAT(Stored(), ElementsAre(""));
  Type("1<Enter>Ann<Enter>");
  EXPECT_THAT(Stored(), ElementsAre("0001.00Ann"));
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(RecordChangeTest, InDirectModeTheSaveAfterAConflictSucceeds) {
  company.Add(RecordOf("0001.00Ann"));
  StartDirect();
  company.Rewrite(RecordOf("0001.00Theirs"));
  Type("<Enter>Mine<F9><Esc>");
  // Unlike a change from the menu, the user's text stays on the screen after the conflict. The
  // file keeps "Theirs" until the second F9.
  EXPECT_EQ(Shown(4), "Mine");
  EXPECT_THAT(Stored(), ElementsAre("0001.00Theirs"));
  Type("<F9>");
  EXPECT_THAT(Stored(), ElementsAre("0001.00Mine"));
  EXPECT_EQ(station.Next(), "MENU");
}

}  // namespace
}  // namespace checkbook
