#pragma once

#include <cstdint>
#include <string_view>

#include "frame/hand_over_block.h"
#include "suite/host/menu_entries.h"

// How an entry of the menu is started. `checkbook start` goes by these rules too.

namespace checkbook {

// What the menu was about when it handed over. It keeps that, and its place, in ReturnPath.
enum class Errand : std::uint8_t { RunEntry = 1, PickAccount = 2 };

// Makes the block ready for the errand, and returns the program to start.
std::string_view PrepareErrand(HandOverBlock& block, const MenuEntry& entry, Errand errand);

// The place in MenuEntries of the last errand; 0 before the first.
std::size_t LastEntryIndex(const HandOverBlock& block);

// Whether an account has been picked for that entry, which is now to be started.
bool EntryAwaitsItsStart(const HandOverBlock& block);

// Why the selected account will not do for the entry; empty when it will.
std::string_view Objection(const MenuEntry& entry, const HandOverBlock& block);

// For `checkbook start`, which has no menu to say why: prepares the entry for the selected account
// and returns the program to start, or raises the objection as a CommandError.
std::string_view PrepareOrRefuse(HandOverBlock& block, const MenuEntry& entry);

// For `checkbook start` without report parameters: raises a CommandError that names the entry to
// start instead, when the step acts on report options. The road there may depend on whether the
// account is in initial mode.
void RefuseStepAfterOptions(std::string_view program, std::string_view run_parameter,
                            bool initial_mode);

}  // namespace checkbook
