/*
 * Checks the frame that runs a program: start-up, the body, error handling, closing of files and
 * the hand-over to the next program. Each frame test fills a Plan, which tells a made-up program
 * how to behave and collects a trace of the hooks it passed through. Execute runs on a simulated
 * station and pauses when a window waits for a key, so the trace and screen can be checked between
 * keystrokes. The normal path is run, close, next program; an error adds a trap and a window
 * before the close.
 */
#include "frame/program.h"

#include <gmock/gmock.h>

#include "support/station.h"

namespace checkbook {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr const char* ErrorWindow = "Press <Enter> or <Esc> to go on.";
constexpr const char* CloseDownPrompt = "Press <Esc> to end the program";

// What a program made for the test does, and what it went through.
struct Plan {
  std::function<void(ProgramRun&)> body = [](ProgramRun&) {};
  bool without_window = false;
  // The number of closes that fail before one succeeds.
  int failing_closes = 0;
  bool closes_on_every_arrival = false;
  std::vector<std::string> trace;
};

// Kind is the base under test, so the same plan can drive a Program or a FunctionProgram.
template <typename Kind>
class Planned : public Kind {
 public:
  Planned(ProgramRun& run, Plan& plan) : Kind{run}, plan_{plan} {}

 protected:
  Plan& plan_;

 private:
  void Run() override {
    plan_.trace.emplace_back("run");
    // Comes before the body so that it already applies to errors raised there.
    if (plan_.without_window) this->RouteErrorsToHandOver();
    plan_.body(this->run_);
  }
  void OnErrorTrap() override { plan_.trace.emplace_back("trap"); }
  void OnCloseFiles() override {
    plan_.trace.emplace_back("close");
    // Counts down on each close and may go below zero, which no longer throws.
    if (plan_.failing_closes-- > 0) throw RunTimeError{ErrorDeviceIo};
  }
};

class PlannedFunction final : public Planned<FunctionProgram> {
  using Planned::Planned;
  bool ClosesFilesOnEveryArrival() const override { return plan_.closes_on_every_arrival; }
};

void FailToInsert(ProgramRun& run) {
  // The error window takes the file name and the operation from this request, so it is filled in
  // before the throw.
  run.request = {.FileName = "CBMAST", .FileOp = OpInsert};
  throw RunTimeError{ErrorDiskFull};
}

class ProgramFrame : public testing::Test {
 protected:
  template <typename ProgramType = Planned<Program>>
  void Start() {
    station.Start([this](Runtime& runtime, HandOverBlock& block) {
      ProgramRun run{runtime, block};
      return ProgramType{run, plan}.Execute();
    });
  }

  Plan plan;
  TestCompany company;
  Station station{company};
};

TEST_F(ProgramFrame, StartsUpRunsClosesAndReturnsToTheMenu) {
  station.now = {2003, 2, 1};
  plan.body = [](ProgramRun& run) {
    EXPECT_EQ(run.Today, "030201");
    EXPECT_TRUE(run.NetworkFlag);
  };
  // Copied before the start: apart from the three colour sets, the run must hand the block over
  // unchanged.
  HandOverBlock expected = station.block;
  expected.Emphasis = expected.SystemSettings.Get(EmphasisColours);
  expected.Normal = expected.SystemSettings.Get(NormalColours);
  expected.Data = expected.SystemSettings.Get(DataColours);
  Start();
  EXPECT_THAT(plan.trace, ElementsAre("run", "close"));
  EXPECT_EQ(station.Next(), "MENU");
  EXPECT_TRUE(station.block == expected);
}

TEST_F(ProgramFrame, AnEmptyRunParameterIsError245BeforeAnythingIsRead) {
  station.block.RunParameter = "";
  Start();
  // The station's TST is missing from the window because the settings had not been read. The trace
  // below has no "run" for the same reason.
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("Error 245"), Not(HasSubstr("TST"))));
  station.Type("<Enter>");
  EXPECT_THAT(plan.trace, ElementsAre("trap", "close"));
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(ProgramFrame, AnErrorShowsItsWindowWhichTypeAheadCannotDismiss) {
  plan.body = [](ProgramRun& run) {
    run.console.PrintAt(10, 20, "covered");
    FailToInsert(run);
  };
  station.TypeAhead("<Enter>");
  Start();
  // The typed-ahead Enter was dropped and x does not count, so the window still stands; Esc then
  // closes it and restores the text it covered.
  station.Type("x");
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("Error 61"), HasSubstr("The disk is full."),
                                    HasSubstr("TST"), HasSubstr("CBMAST"), HasSubstr("(insert)")));
  station.Type("<Esc>");
  EXPECT_EQ(station.Row(10), std::string(19, ' ') + "covered");
  EXPECT_THAT(plan.trace, ElementsAre("run", "trap", "close"));
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(ProgramFrame, AnErrorCanLeadStraightToTheHandOver) {
  plan = {.body = FailToInsert, .without_window = true};
  Start();
  EXPECT_THAT(plan.trace, ElementsAre("run", "close"));
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(ProgramFrame, AFailingCloseDownIsTriedAgainForEveryKeyButEsc) {
  plan = {.body = FailToInsert, .failing_closes = 2};
  Start();
  // Enter leaves the error window and the first close fails. The x causes a second try, which
  // fails too, and F1 below brings the third, which succeeds.
  station.Type("<Enter>x");
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("Error 57"), HasSubstr(CloseDownPrompt),
                                    Not(HasSubstr(ErrorWindow))));
  station.Type("<F1>");
  EXPECT_THAT(plan.trace, ElementsAre("run", "trap", "close", "close", "close"));
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(ProgramFrame, AProgramThatCannotBeStartedIsNamedAndEscEndsTheRun) {
  station.missing_programs = {"MENU"};
  Start();
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("Error 73"), HasSubstr("Last file       MENU")));
  // The hand-over to the missing MENU fails after a clean close, so the error path traps and
  // closes again. Its second hand-over fails as well, and there Esc ends the run.
  station.Type("<Enter><Esc>");
  EXPECT_THAT(plan.trace, ElementsAre("run", "close", "trap", "close"));
  EXPECT_EQ(station.Next(), "");
  EXPECT_TRUE(station.End().failed);
}

TEST_F(ProgramFrame, AFunctionProgramMakesTheMenuItsNextProgramAfterAnError) {
  station.block.NextProgram = "DWPRINT";
  plan.body = FailToInsert;
  Start<PlannedFunction>();
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "MENU");
  EXPECT_EQ(station.block.NextProgram, "MENU");
}

TEST_F(ProgramFrame, AFunctionProgramGivesUpOnItsSecondArrival) {
  station.missing_programs = {"MENU"};
  for (const bool every_arrival : {false, true}) {
    plan = {.body = FailToInsert, .closes_on_every_arrival = every_arrival};
    Start<PlannedFunction>();
    // Enter closes the window of the first error; the hand-over to the missing MENU is the second,
    // after which the program gives up. The flag decides whether that second arrival closes the
    // files once more.
    station.Type("<Enter>x");
    EXPECT_EQ(std::count(plan.trace.begin(), plan.trace.end(), "close"), every_arrival ? 2 : 1);
    EXPECT_TRUE(station.End().failed);
    EXPECT_EQ(station.End().last_words, "*** CANNOT RECOVER FROM ERRORS.  RETURNING TO DOS. ***");
  }
}

TEST_F(ProgramFrame, FileNumbersAreGivenBackAndRunOutWithError246) {
  // Leaves 7 as the one free number. The second request then fails, and unwinding destroys the
  // first FileNumber, which frees 7 again.
  station.block.FileNumberTable.fill(true);
  station.block.FileNumberTable[7] = false;
  plan.body = [](ProgramRun& run) {
    const FileNumber last{run};
    EXPECT_EQ(last.Value(), 7);
    const FileNumber one_too_many{run};
  };
  Start();
  EXPECT_THAT(station.Text(), HasSubstr("Error 246"));
  EXPECT_FALSE(station.block.FileNumberTable[7]);
}

TEST(ReturnPath, LosesItsLastEntryButNeverTheNinth) {
  using Path = std::array<int, 9>;
  // The last entry is the one before the first 0, so {5, 3, 0, 4} loses the 3 and the 4 behind the
  // gap stays. In a full path the eighth entry is cleared instead of the ninth.
  const std::pair<Path, Path> cases[] = {
      {{5, 3, 0, 4}, {5, 0, 0, 4}},
      {{5}, {}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 0, 9}}};
  for (const auto& [before, after] : cases) {
    HandOverBlock block{.ReturnPath = before};
    DropLastReturnEntry(block);
    EXPECT_EQ(block.ReturnPath, after);
  }
}

}  // namespace
}  // namespace checkbook
