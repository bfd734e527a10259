/*
 * Turns a choice from the menu into a block that the chosen program can start from, and says when
 * a choice is not allowed. PrepareErrand notes the entry and the errand in ReturnPath;
 * LastEntryIndex and EntryAwaitsItsStart read them back when the menu runs again. The command line
 * goes through PrepareOrRefuse and RefuseStepAfterOptions, which raise an error where the menu
 * could show a text.
 */
#include "suite/host/menu_rules.h"

#include <algorithm>

#include "frame/text.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

// The elements of ReturnPath. The errand comes last, since FINALIZE may drop the last one.
constexpr std::size_t EntryNumberAt = 0;  // from 1
constexpr std::size_t ErrandAt = 1;

}  // namespace

std::string_view PrepareErrand(HandOverBlock& block, const MenuEntry& entry, Errand errand) {
  block.ReturnPath = {};
  // The number comes from the entry's address, so the entry must be the element of MenuEntries
  // itself, not a copy. Reconcile, the seventh, gives 7.
  block.ReturnPath[EntryNumberAt] = static_cast<int>(&entry - MenuEntries.data()) + 1;
  block.ReturnPath[ErrandAt] = static_cast<int>(errand);

  // What an abandoned run left here would set off a posting or a close.
  block.RunParameter = entry.run_parameter;
  block.ReportState.clear();
  block.ReportParameters.clear();
  block.SystemSettings.BalancedFlag() = "";

  const std::string_view program = errand == Errand::PickAccount ? "BANKPIK" : entry.program;
  block.ProgramName = program;
  // For a report such as CSHTOT, KVOROPTS is returned as the program to start and CSHTOT waits in
  // NextProgram.
  block.NextProgram = entry.options_first ? program : "";
  block.ScreenTitle = entry.title;
  return entry.options_first ? "KVOROPTS" : program;
}

std::size_t LastEntryIndex(const HandOverBlock& block) {
  // A path still at 0 becomes 1 and so index 0, and a number past the table becomes the last
  // entry, so the result is always a valid index.
  const int number = std::clamp<int>(block.ReturnPath[EntryNumberAt], 1, MenuEntries.size());
  return static_cast<std::size_t>(number - 1);
}

// No account was selected before the pick, so one that is now was picked.
bool EntryAwaitsItsStart(const HandOverBlock& block) {
  return block.ReturnPath[ErrandAt] == static_cast<int>(Errand::PickAccount) &&
         block.SystemSettings.SelectedAccount() != 0;
}

std::string_view Objection(const MenuEntry& entry, const HandOverBlock& block) {
  // Any mode other than "I", a blank one included, counts as out of initial mode.
  const bool initial_mode = block.SystemSettings.AccountMode() == "I";
  if (entry.need == AccountNeed::InInitialMode && !initial_mode) {
    return "Beginning items are only for an account that is still in initial mode.";
  }
  if (entry.need == AccountNeed::OutOfInitialMode && initial_mode) {
    return "This account is in initial mode: prove its beginning items first.";
  }
  return {};
}

std::string_view PrepareOrRefuse(HandOverBlock& block, const MenuEntry& entry) {
  const std::string_view objection = Objection(entry, block);
  if (!objection.empty()) throw CommandError{std::string{objection}};
  return PrepareErrand(block, entry, Errand::RunEntry);
}

void RefuseStepAfterOptions(std::string_view program, std::string_view run_parameter,
                            bool initial_mode) {
  const auto command = [](std::string_view name, std::string_view step) {
    // Step 0 is what a program gets by default from the menu table, so the command is shown
    // without --run.
    return step.empty() || step == "0" ? std::string{name} : Join(name, " --run ", step);
  };
  for (const StepAfterOptions& step : StepsAfterOptions) {
    if (step.program != program) continue;
    if (!step.run_parameter.empty() && step.run_parameter != run_parameter) continue;
    const char letter =
        initial_mode && step.entry_in_initial_mode != 0 ? step.entry_in_initial_mode : step.entry;
    const MenuEntry& entry = *std::ranges::find(MenuEntries, letter, &MenuEntry::letter);
    throw CommandError{Join(command(program, step.run_parameter), " acts on report options: start ",
                            command(entry.program, entry.run_parameter),
                            " to be asked for them, or give --parameters")};
  }
}

}  // namespace checkbook
