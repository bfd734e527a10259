/*
 * Runs the installed commands inside tmux and checks what a user at a shell would see: the
 * screens, the exit status, the last message and a terminal put back as it was. Each test starts a
 * command, waits for a text before it types, and closes with ExpectEnd. Waiting matters because
 * the programs are separate processes that draw in their own time. Signals, small windows, a slow
 * print command and a limited file size stand for the ways in which a run can be disturbed.
 */
#include <fcntl.h>
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include "frame/text.h"
#include "suite/company/settings_file.h"
#include "suite/system/descriptor.h"
#include "suite/system/retry.h"
#include "support/records.h"
#include "support/test_company.h"
#include "support/tmux_terminal.h"

// The real executables, on a real terminal.

namespace checkbook {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

constexpr const char* MenuLegend = "<Esc> leaves.";

class RealTerminal : public testing::Test {
 protected:
  // The programs read their settings from the company's folder, so these have to be written there
  // before a command starts. The first account is in normal mode and the second, Payroll, in
  // initial mode; several tests depend on that order.
  RealTerminal() {
    WriteCompanySettings(company.Path(), company.settings);
    company.Add(BankAccount());
    company.Add(BankAccount({.account = "2000.00", .name = "Payroll", .initial_mode = true}));
  }

  // The environment goes in front of the command as shell assignments. Returns only once the menu
  // is drawn, so keys and signals sent afterwards find it ready.
  void OpenMenu(std::string_view environment = "") {
    terminal.Run(Join(environment, " checkbook open ", company.Path()));
    terminal.WaitFor(MenuLegend);
  }

  // The menu's legend must be gone as well: a screen left behind would mean that the shell's own
  // display did not come back.
  void ExpectEnd(int status, const std::string& message = "") {
    EXPECT_EQ(terminal.WaitForExit(), status);
    EXPECT_THAT(terminal.Text(), AllOf(HasSubstr(message), Not(HasSubstr(MenuLegend))));
    EXPECT_TRUE(terminal.IsRestored()) << message;
  }

  TestCompany company;
  TmuxTerminal terminal;
};

TEST_F(RealTerminal, ShowsGlyphsAndColoursInAnyLocale) {
  for (const char* locale : {"LC_ALL=C", "LC_ALL=xx_XX.UTF-8"}) {
    OpenMenu(locale);
    EXPECT_THAT(terminal.Text(), AllOf(HasSubstr("┌─"), HasSubstr("<↑>")));
    EXPECT_THAT(terminal.ColouredText(), ContainsRegex("\033\\[30m\033\\[46m Company TST"));
    // Shows that IsRestored can tell the difference; otherwise its success in ExpectEnd would
    // prove nothing.
    EXPECT_FALSE(terminal.IsRestored());
    terminal.Type("<Esc>");
    ExpectEnd(0);
  }
}

TEST_F(RealTerminal, KeysTypedAheadSurviveEveryHandOver) {
  OpenMenu();
  // Sent in one go, across several programs: a pick that is taken, a pick that is cancelled, then
  // the same entry reached with the arrow keys and the second account picked. A key lost at a
  // change of program would leave another account or another screen.
  terminal.Type("s<Enter>s<Esc><Home><Down><Enter><Down><Enter>");
  terminal.WaitUntil(AllOf(HasSubstr("Payroll  (initial mode)"), HasSubstr(MenuLegend)));
}

TEST_F(RealTerminal, StartSelectsTheAccountAndEndsInPlaceOfTheMenu) {
  terminal.Run(Join("checkbook start ", company.Path(), " MENU --account 2000.00"));
  terminal.WaitFor("Payroll  (initial mode)");
  terminal.Type("<Esc>");
  ExpectEnd(0);

  // No account is given here, and Enter in the list ends the command with status 0.
  terminal.Run(Join("checkbook start ", company.Path(), " BANKPIK"));
  terminal.WaitFor("Payroll");
  terminal.Type("<Enter>");
  ExpectEnd(0);
}

TEST_F(RealTerminal, StartMindsTheModeOfAnAccountThatIsPickedOnTheWay) {
  // Without an account the pick comes first. Waiting for the title and for the list makes sure
  // that the keys reach the pick.
  const auto pick_for_beginning_items = [&](std::string_view keys) {
    terminal.Run(Join("checkbook start ", company.Path(), " OPNITEMS"));
    terminal.WaitUntil(AllOf(HasSubstr("BEGINNING ITEMS"), HasSubstr("Payroll")));
    terminal.Type(keys);
  };
  // Enter takes the first account, which is in normal mode, so the program is refused with status
  // 1. One Down further is Payroll, and there it goes on.
  pick_for_beginning_items("<Enter>");
  ExpectEnd(1, "only for an account that is still in initial mode");

  pick_for_beginning_items("<Down><Enter>");
  terminal.WaitFor("Balance per bank statement");
  terminal.Type("<Esc>");
  ExpectEnd(0);
}

TEST_F(RealTerminal, StartAsksForTheOptionsOfAReportWhateverItsStep) {
  terminal.Run(Join("checkbook start ", company.Path(), " GLTRAIL --run 1"));
  terminal.WaitFor("Through period");
  terminal.Type("<Esc>");
  ExpectEnd(0);
}

TEST_F(RealTerminal, StartFailsWhenItsProgramMeetsAnError) {
  // The account file is taken away before the start, so that the program meets the error on its
  // own. Its message must still be readable at the shell after the screen is gone.
  std::filesystem::remove(company.Path() + "CBMAST.DAT");
  terminal.Run(Join("checkbook start ", company.Path(), " DWENTRY --account 1000.00"));
  terminal.WaitFor("Error 53");
  terminal.Type("<Enter>");
  ExpectEnd(1, "Error 53: The file is missing.");
}

TEST_F(RealTerminal, ATerminalThatIsTooSmallTakesNoEntriesUntilItGrows) {
  OpenMenu();
  const std::string menu = terminal.Text();
  terminal.Resize(80, 24);
  terminal.WaitFor("needs a terminal of 80 x 25; this one is 80 x 24");
  terminal.Resize(80, 25);
  // The whole earlier screen must come back, not just the legend.
  terminal.WaitUntil(menu);

  // Enough rows do not make up for a missing column.
  terminal.Resize(79, 40);
  terminal.WaitFor("this one is 79 x 40");
  terminal.Type("s<Esc>");  // with the "s", Esc would only cancel the pick
  ExpectEnd(0);
}

TEST_F(RealTerminal, IsRestoredHoweverTheRunEnds) {
  OpenMenu();
  // On an ordinary terminal these keys suspend a program, stop its output or make it quit. Here
  // the menu must take the "s" that follows.
  for (const char* key : {"C-z", "C-s", "C-\\"}) terminal.Press(key);
  terminal.Type("s");
  terminal.WaitFor("Payroll");
  terminal.Press("C-c");
  // A shell reports a death by signal as 128 plus its number, so SIGINT gives 130.
  ExpectEnd(128 + SIGINT);

  OpenMenu();
  // The program cannot catch SIGKILL, so the terminal has to be restored by the process that waits
  // for it.
  kill(terminal.ProgramProcess(), SIGKILL);
  ExpectEnd(128 + SIGKILL, "Killed");

  // To `checkbook open` alone, any signal that would end it.
  const std::pair<int, const char*> signals[] = {{SIGTERM, "Terminated"},
                                                 {SIGUSR1, "User defined signal 1"},
                                                 {SIGUSR2, "User defined signal 2"},
                                                 {SIGALRM, "Alarm clock"},
                                                 {SIGRTMIN, "Real-time signal 0"}};
  for (const auto& [signal, name] : signals) {
    OpenMenu();
    // Asked for before the signal is sent, because afterwards there may be no such process to
    // find.
    const int program = terminal.ProgramProcess();
    kill(terminal.CommandProcess(), signal);
    ExpectEnd(128 + signal, name);
    // Signal 0 delivers nothing and only asks whether the process exists; a result other than 0
    // means that the program did not outlive its supervisor.
    EXPECT_NE(kill(program, 0), 0) << name;
  }
}

// A fault of `checkbook open` itself, or a signal sent as one, ends it by that signal, but only
// once its program is gone and the terminal is the shell's again. The sanitizer is told to leave
// these signals alone, so that they take their default course, as in a build without it.
TEST_F(RealTerminal, IsRestoredBeforeAFaultEndsCheckbookOpen) {
  const std::pair<int, const char*> faults[] = {
      {SIGSEGV, "Segmentation fault"}, {SIGBUS, "Bus error"}, {SIGABRT, "Aborted"}};
  for (const auto& [signal, name] : faults) {
    OpenMenu("ASAN_OPTIONS=handle_segv=0:handle_sigbus=0");
    const int program = terminal.ProgramProcess();
    kill(terminal.CommandProcess(), signal);
    ExpectEnd(128 + signal, name);
    EXPECT_NE(kill(program, 0), 0) << name;
  }
}

// As a shell leaves it, a signal that was ignored when the station began stays ignored, by
// `checkbook open` and by the programs that it runs, and the station goes on.
TEST_F(RealTerminal, ASignalIgnoredAtTheStartStaysIgnored) {
  // Ignored signals stay ignored across exec. The parentheses confine the trap to a subshell, so
  // the terminal's own shell keeps its handling.
  terminal.Run(Join("(trap '' ABRT HUP INT TERM; exec checkbook open ", company.Path(), ")"));
  terminal.WaitFor(MenuLegend);
  const int processes[] = {terminal.ProgramProcess(), terminal.CommandProcess()};
  for (const int process : processes) {
    for (const int signal : {SIGABRT, SIGHUP, SIGINT, SIGTERM}) kill(process, signal);
  }
  // A station that still answers keys has come through the four signals sent to both processes.
  terminal.Type("s");
  terminal.WaitFor("Payroll");
  terminal.Type("<Esc><Esc>");
  ExpectEnd(0);
}

// While the print command runs, the screen still offers <Esc> to terminate the printing. A key
// pressed then is not taken by the menu that follows.
TEST_F(RealTerminal, AKeyPressedWhileTheJobIsPrintedAnswersNoLaterScreen) {
  const std::string printing = company.Path() + "printing";
  const std::string printed = company.Path() + "printed";
  company.settings.print_command = company.Path() + "print";
  // The script creates "printing" when it begins and runs until "printed" appears, so the test
  // decides how long the job lasts.
  WriteFile(company.settings.print_command, Join("#!/bin/sh\ntouch ", printing, "\nuntil [ -e ",
                                                 printed, " ]; do sleep 0.01; done\n"));
  std::filesystem::permissions(company.settings.print_command, std::filesystem::perms::owner_all);
  WriteCompanySettings(company.Path(), company.settings);
  const auto waited_for = [](const auto& condition) {
    return RetryFor(std::chrono::seconds{30}, condition);
  };

  OpenMenu();
  terminal.Type("t");
  terminal.WaitFor("Destination");
  terminal.Type("<Enter><Enter>p<Enter>");
  // Esc may be typed only when the job is known to be running; earlier, the options screen could
  // take it.
  ASSERT_TRUE(waited_for([&] { return std::filesystem::exists(printing); }));
  terminal.Type("<Esc>");
  // The key must have reached the terminal before the job is let go. If it arrived later, it would
  // be a key for the menu, and the test would fail by chance.
  ASSERT_TRUE(waited_for([&] { return terminal.HoldsUnreadKeys(); }));
  WriteFile(printed, "");
  terminal.WaitFor(MenuLegend);
  // Had the menu taken the earlier Esc, the station would have ended and no list would appear.
  terminal.Type("s");
  terminal.WaitFor("Payroll");
  terminal.Type("<Esc><Esc>");
  ExpectEnd(0);
  EXPECT_EQ(company.PrintJobs().size(), 1);
}

TEST_F(RealTerminal, AFileSizeLimitIsAFullDiskToAPosting) {
  company.Add(PostRecord());
  // The limit is set in a subshell, so that the terminal's shell and later commands are not bound
  // by it.
  terminal.Run(Join("(ulimit -f 16; checkbook open ", company.Path(), ")"));  // 8 KiB
  terminal.WaitFor(MenuLegend);
  terminal.Type("a<Enter>");
  terminal.WaitFor("Did the report print correctly");
  terminal.Type("y");
  terminal.WaitFor("to post");
  terminal.Type("<Enter>");
  terminal.WaitFor("The disk is full");
  terminal.Type("<Enter>");
  terminal.WaitFor(MenuLegend);
  terminal.Type("<Esc>");
  ExpectEnd(0);
  // The failed posting has not used up the record that waited for it.
  EXPECT_EQ(company.All<TransferInRecord>().size(), 1);
}

TEST_F(RealTerminal, AStationEndsWithItsTerminal) {
  // An exclusive lock is granted only when no station holds the file. The descriptor is a
  // temporary, so a successful try does not keep the company locked.
  const auto company_is_free = [&] {
    return Descriptor::Open(company.Path() + "locks/stations", O_RDWR).Lock(LockKind::Exclusive);
  };
  {
    TmuxTerminal other;
    other.Run("setsid -w checkbook open " + company.Path());  // so that no signal tells it
    other.WaitFor(MenuLegend);
    EXPECT_FALSE(company_is_free());
  }
  // The station needs a moment to notice that its terminal has gone, so the lock is tried again
  // for up to 30 seconds.
  EXPECT_TRUE(RetryFor(std::chrono::seconds{30}, company_is_free));
}

TEST_F(RealTerminal, AProgramRunByHandShowsError245AndCanBeLeft) {
  terminal.Run("PRINTRUN");
  terminal.WaitFor("Error 245");
  terminal.Type("<Enter>");
  terminal.WaitFor("any other key to try again");
  terminal.Type("x");
  ExpectEnd(1, "*** CANNOT RECOVER FROM ERRORS.");
}

TEST_F(RealTerminal, WhatCannotRunSaysWhyAndLeavesTheTerminalAlone) {
  const std::string open = "checkbook open " + company.Path();
  // Input or output that is no terminal, terminal types without a full screen, and a hand-over
  // that cannot be read. In each case ExpectEnd also checks that the terminal was left as it was.
  const std::pair<std::string, std::string> cases[] = {
      {open + " </dev/null", "must be a terminal"},
      {open + " >/dev/null", "must be a terminal"},
      {"TERM=dumb " + open, "\"dumb\" cannot show a full screen"},
      {"TERM=unheard-of " + open, "\"unheard-of\" cannot show a full screen"},
      {"CHECKBOOK_HAND_OVER=7 MENU 7<shell", "the hand-over block is damaged"},
      {"CHECKBOOK_HAND_OVER=0 MENU", "the hand-over block is damaged"}};
  for (const auto& [command, message] : cases) {
    terminal.Run(command);
    ExpectEnd(1, message);
  }
}

}  // namespace
}  // namespace checkbook
