/*
 * Searches a file of four records and steps through the results, with hooks, file requests and
 * type-ahead used to show how far a search goes and what ends it. The fixture starts the program
 * in its constructor, so the tests begin at the top menu and can only change what is looked up
 * later, such as the hooks. "Ann" is contained in two of the names in different case, which
 * separates steps between matches from steps between records.
 */
#include "engine/engine_trial.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RecordSearchTest : public EngineTrial {
 protected:
  RecordSearchTest() {
    for (const char* image : {"0001.00Bob", "0002.00JOANNA", "0003.00Carl", "0004.00Ann"}) {
      company.Add(RecordOf(image));
    }
    Start();
  }
};

TEST_F(RecordSearchTest, ARefusedAddKeepsWhatWasTyped) {
  // Key 1 is taken. The "x" typed next only dismisses the message, and the 5 then replaces the key
  // while "Dora" stays.
  Type("<F1>1<Enter>Dora<Enter>");
  EXPECT_THAT(station.Row(25), HasSubstr("Record already exists.  Duplicates not allowed."));
  RefuseIn("BeforeAdd");
  Type("x5<F9>");
  EXPECT_EQ(station.Row(25), "");
  EXPECT_EQ(Stored().size(), 4U);
  // A quiet refusal from BeforeAdd does not hold the record back: it is written, and the refusal
  // from NewRecord then ends the adding.
  RefuseIn("BeforeAdd", RefuseQuietly);
  RefuseIn("NewRecord");
  Type("<F9>");
  EXPECT_EQ(Stored().back(), "0005.00Dora");
  EXPECT_TRUE(AtTopMenu());
}

TEST_F(RecordSearchTest, StepsThroughMatchesOrThroughAllRecords) {
  Type("<F4><Enter>ann<Enter>");
  EXPECT_EQ(Shown(4), "JOANNA");
  // F5 and F6 move between matches, F7 and F8 between neighbouring records. From JOANNA, F5 passes
  // over Carl to Ann, and F8 then returns to Carl.
  Type("<F5>");
  EXPECT_EQ(Shown(4), "Ann");
  Type("<F8>");
  EXPECT_EQ(Shown(4), "Carl");
  Type("<F6><F6>");
  EXPECT_THAT(station.Row(25), HasSubstr("There is no previous record."));
  Type("x");
  EXPECT_EQ(Shown(4), "JOANNA");
  Type("<F7>");
  EXPECT_EQ(Shown(4), "Carl");
}

TEST_F(RecordSearchTest, ReadsOnlyAsFarAsTheSearchKeyReaches) {
  std::vector<FileOperation> reads;
  station.intercept = [&reads](const FileRequest& request) {
    // Relies on the read operations being consecutive in the enumeration. Returning false lets the
    // request go on to the file.
    if (request.FileOp >= OpGetEqual && request.FileOp <= OpGetLast)
      reads.push_back(request.FileOp);
    return false;
  };
  Type("<F4>2<Enter>Carl<F9>");
  EXPECT_THAT(station.Row(25), HasSubstr("Record not found.  Press any key to continue."));
  // The first read lands on 0002.00, whose name does not match. The second reaches 0003.00, past
  // the key, and ends the search, though Carl is stored there.
  EXPECT_THAT(reads, ElementsAre(OpGetGreaterOrEqual, OpGetNext));
  Type("x");
  EXPECT_TRUE(AtTopMenu());
}

TEST_F(RecordSearchTest, HooksPassOverRecordsAndCancelASearch) {
  hooks["SearchMatch"] = [this] {
    // A comparison of text works here because the keys are padded with zeros.
    if (LiveForm().FieldValue(1) < "0003.00") State().ErrorFlag = Refuse;
  };
  Type("<F4><F9>");
  EXPECT_EQ(Shown(4), "Carl");

  RefuseIn("SearchKeyBuilt");
  Type("<Esc><F4><F9>");
  EXPECT_TRUE(AtTopMenu());
  RefuseIn("BeforeSearch");
  Type("<F4>");
  EXPECT_TRUE(AtTopMenu());

  Type("<F1>");  // the refusal is not held against the next command
  EXPECT_THAT(station.Row(24), HasSubstr("<F9>=Completed"));
}

TEST_F(RecordSearchTest, EscStopsASearchAndOtherKeysWaitForTheMenu) {
  Type("<F4><Enter>Carl");
  station.TypeAhead("<Esc>", 2);
  Type("<F9>");
  EXPECT_TRUE(AtTopMenu());

  Type("<F4><Enter>Carl");
  // Esc ends a search, but these keys are kept until Carl is shown. F7 then steps to Ann and F2
  // starts a change.
  station.TypeAhead("<F7><F2>", 1);
  Type("<F9>");
  EXPECT_EQ(Shown(4), "Ann");
  EXPECT_EQ(State().EntryMode, ModeChange);
}

}  // namespace
}  // namespace checkbook
