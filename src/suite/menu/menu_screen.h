#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/checkbook_records.h"
#include "frame/program_run.h"

namespace checkbook {

// Draws the whole menu. `highlighted` counts in MenuEntries, and `notice` may be empty.
void DrawMenuScreen(ProgramRun& run, const std::optional<BankControlRecord>& account,
                    std::size_t highlighted, std::string_view notice);

}  // namespace checkbook
