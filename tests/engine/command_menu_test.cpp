/*
 * Runs the engine's command menu on typed keys and checks the rows, colours, beeps and hook calls
 * that result. A test may prepare hooks, records or keys typed ahead, then calls Start; after that
 * Type feeds keys, and their effect is read from the station. Hooks run in the middle of the
 * engine's work and can change its State there.
 */
#include "engine/engine_trial.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using CommandMenuTest = EngineTrial;

constexpr std::string_view AddHelp = "Press <Enter> to ADD a new record to this file.";

TEST_F(CommandMenuTest, RunsFromTheStartHookToTheHandOver) {
  // This is set on each run of ProgramStart, yet the calls below show just one repeat, after
  // OpenFiles.
  hooks["ProgramStart"] = [this] { State().RepeatInitHook = true; };
  hooks["OpenFiles"] = [this] { EXPECT_THAT(station.Row(10), HasSubstr("*** Opening files ***")); };
  Start();
  EXPECT_THAT(station.Row(1), HasSubstr("Trial"));
  EXPECT_EQ(station.Row(3), "Account  _______");
  EXPECT_EQ(station.Row(24),
            "<F1>=Add   <F4>=Search   <Esc>=Exit   <?>=Help   <PgDn>=Nxt pg   <PgUp>=Prv pg");
  Type("<Esc>");
  EXPECT_THAT(calls, ElementsAre("ProgramStart", "OpenFiles", "ProgramStart", "BeforePageDraw",
                                 "AfterPageDraw", "MenuKey", "CloseFiles", "ProgramEnd"));
  EXPECT_THAT(station.Row(10), HasSubstr("Loading next program."));
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(CommandMenuTest, AHookThatCannotGoOnLeadsToTheHandOver) {
  RefuseIn("OpenFiles");
  // With no next program, the row that would say "Loading next program." stays empty, and the run
  // still does not count as failed.
  hooks["ProgramEnd"] = [this] { station.block.NextProgram = ""; };
  Start();
  EXPECT_THAT(calls, ElementsAre("ProgramStart", "OpenFiles", "CloseFiles", "ProgramEnd"));
  EXPECT_EQ(station.Next(), "");
  EXPECT_EQ(station.Row(10), "");
  EXPECT_FALSE(station.End().failed);
}

TEST_F(CommandMenuTest, AStartThatFailsNamesTheProgram) {
  station.missing_programs = {"MENU"};
  Start();
  Type("e");
  EXPECT_THAT(station.Text(), HasSubstr("Last file       MENU"));
}

// In the row of movement keys, <Left> wraps from Add to the last command, the space and <Right> go
// on to Add and Search, <Backspace> returns to Add, and <Left> wraps again. After a search for 1,
// s finds no further match, while n moves to 0002.00.
TEST_F(CommandMenuTest, EveryWayToACommandLeadsThere) {
  const struct {
    std::string keys;
    std::string shown;
  } cases[] = {{"<Enter>", "<F9>=Completed"},
               {"a", "<F9>=Completed"},
               {"0", "<F9>=Completed"},
               {"<Ins>", "<F9>=Completed"},
               {"<Tab><Enter>", "Enter search info & press <F9>."},
               {"S", "Enter search info"},
               {"<F8>", "Enter search info"},
               {"<Left> <Right><Backspace><Left>", "Press <Enter> to view the previous page"},
               {"<End>", "There is no help"},
               {"h", "There is no help"},
               {"<Tab><F4><F9><Tab*7><Esc>", "Press <Enter> to SEARCH"},
               {"<F8><F9><Tab*2><Esc>", "Press <Enter> to return to the previous operation."},
               {"<F8><F9><Tab*7><Esc>", std::string{AddHelp}},
               {"<F4><F9>", "Press <Enter> to change this record."},
               {"<F4><F9>c", "<F9>=Completed"},
               {"<F4><F9>.", "Should I delete"},
               {"<F4><F9><Del>", "Should I delete"},
               {"<F4><F9>?x", "Account  0001.00"},
               {"<F4>1<F9>s", "no next record"},
               {"<F4>1<F9>n", "Account  0002.00"},
               {"<F4>2<F9>p", "no previous record"},
               {"<F4>2<F9><Tab*4>p", "Account  0001.00"}};
  // Added once for all cases: the delete cases stop at the question, so both records remain for
  // later rows.
  company.Add(std::vector{RecordOf("0001.00"), RecordOf("0002.00")});
  for (const auto& test : cases) {
    Start();
    Type(test.keys);
    EXPECT_THAT(station.Text(), HasSubstr(test.shown)) << test.keys;
  }
}

TEST_F(CommandMenuTest, HighlightsOneCommand) {
  Start();
  Type("<Tab>");
  const Colours highlight = station.block.SystemSettings.Get(HighlightColours);
  // In the menu row, counted from 1, column 6 is the A of Add and column 17 the S of Search.
  EXPECT_NE(station.ColoursAt(24, 6), highlight);
  EXPECT_EQ(station.ColoursAt(24, 17), highlight);
}

TEST_F(CommandMenuTest, AKeyThatIsNoCommandBeepsAndDropsWhatWasTypedAhead) {
  // Had <F1> survived the wrong key before it, it would have opened Add and left the top menu.
  station.TypeAhead("x<F1>");
  Start();
  EXPECT_EQ(station.TakeBeeps(), 1);
  EXPECT_TRUE(AtTopMenu());
}

TEST_F(CommandMenuTest, TheProgramMayReplaceOrDropAKey) {
  hooks["MenuKey"] = [this] {
    // An empty LastKey drops the key, as happens to <F1>; q acts as <Esc> and so ends the program.
    State().LastKey = State().LastKey == 'q' ? std::optional{KeyEsc} : std::nullopt;
  };
  Start();
  Type("<F1>");
  EXPECT_TRUE(AtTopMenu());
  Type("q");
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(CommandMenuTest, TheHintAlternatesUntilTheFirstCommandAndSparesExperts) {
  Start();
  Type("<Pause>");
  EXPECT_EQ(station.Row(25),
            "────► Use <Tab>, <Space>, <Backspace>, <←> or <→> to change to another command.");
  // Column 5 holds the arrow. Colour 30 is 16 + 8 + 6, which Display shows as blinking bright
  // yellow.
  EXPECT_EQ(station.ColoursAt(25, 5), (Colours{30, 0}));
  Type("<Pause>");
  EXPECT_EQ(station.Row(25), AddHelp);
  Type("<F1><Esc><Pause>");
  EXPECT_EQ(station.Row(25), AddHelp);

  station.block.SystemSettings.ExpertFlag() = "X";
  Start();
  Type("<Pause>");
  EXPECT_EQ(station.Row(25), AddHelp);
}

TEST_F(CommandMenuTest, PagesTurnInARingUnlessTheProgramKeepsTheKey) {
  form.pages.insert(form.pages.end(), {{"Second"}, {"Third"}});
  // FieldPage counts from 0: 2 is the page "Third", where "Ann" appears at the end.
  form.fields[1].FieldPage = 2;
  company.Add(RecordOf("0001.00Ann"));
  Start();
  Type("<PgUp>");
  EXPECT_EQ(station.Row(3), "Third");
  Type("nn");
  EXPECT_EQ(station.Row(3), "Second");

  Type("<F4><F9><PgUp>");
  EXPECT_EQ(station.Row(3), "Account  0001.00");
  EXPECT_EQ(Shown(4), "");
  // Without this the key counts as used by the program and the page stays, as the checks above
  // show.
  hooks["PageKey"] = [this] { State().PageKeyConsumed = false; };
  Type("<PgUp>");
  EXPECT_EQ(station.Row(3), "Third");
  EXPECT_EQ(Shown(4), "Ann");
}

}  // namespace
}  // namespace checkbook
