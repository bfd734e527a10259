#include "suite/host/terminal_host.h"

#include <cstdlib>
#include <iostream>

#include "frame/code_page.h"
#include "suite/company/settings.h"
#include "suite/host/exec.h"
#include "suite/host/menu_rules.h"
#include "suite/host/services.h"
#include "suite/host/supervisor.h"
#include "suite/system/install_paths.h"
#include "suite/system/system_clock.h"
#include "suite/terminal/terminal.h"

namespace checkbook {
namespace {

// Under `checkbook start` the menu never runs, and what it would do is done here.
bool StandsInForMenu(const Parcel& parcel, std::string_view program) {
  return parcel.ends_at_menu && program == MenuProgram;
}

// Empty when the run ends.
std::string_view ProgramAfter(const ProgramEnd& end, Parcel& parcel) {
  if (!StandsInForMenu(parcel, end.next_program)) return end.next_program;
  if (!EntryAwaitsItsStart(parcel.block)) return {};
  return PrepareOrRefuse(parcel.block, MenuEntries.at(LastEntryIndex(parcel.block)));
}

// The screen that the menu leaves to a program, which may draw over it.
void ShowFirstScreen(Runtime& runtime, const HandOverBlock& block) {
  Console console{runtime, block};
  console.TakeSettings();
  console.ShowNewScreen();
}

class FolderLauncher final : public Launcher {
 public:
  explicit FolderLauncher(const Parcel& parcel) : parcel_{parcel} {}

  bool CanStart(std::string_view program) const override {
    return StandsInForMenu(parcel_, program) || IsOurProgram(program);
  }

 private:
  const Parcel& parcel_;
};

// Leaves the parcel ready for the next program, with every file closed and every lock released.
ProgramEnd RunWithParcel(ProgramEntry program, Parcel& parcel) {
  Terminal terminal{parcel.terminal};
  SystemClock clock;
  FolderLauncher launcher{parcel};
  Services services{{terminal, terminal, clock, launcher}, parcel.block};
  if (parcel.ends_at_menu && !parcel.terminal.shown)
    ShowFirstScreen(services.ForProgram(), parcel.block);
  ProgramEnd end = program(services.ForProgram(), parcel.block);
  parcel.terminal = terminal.Leave();
  return end;
}

int RunAndHandOver(ProgramEntry program) {
  std::optional<Parcel> parcel = ReceiveParcel();
  // Run by hand, a program has nobody to look after the terminal. So it does that itself, for a
  // second run of itself with an empty block.
  if (!parcel) return Supervise(OwnExecutable().filename().string(), {});

  const ProgramEnd end = RunWithParcel(program, *parcel);
  const std::string_view next = ProgramAfter(end, *parcel);
  if (!next.empty()) BecomeProgram(next, *parcel);
  if (!end.last_words.empty()) std::cerr << ToUtf8(end.last_words) << '\n';
  return end.failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

int RunOnTerminal(ProgramEntry program) {
  try {
    return RunAndHandOver(program);
  } catch (const std::exception& error) {
    std::cerr << "checkbook: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace checkbook
