#pragma once

#include <string_view>

#include "frame/program.h"

namespace checkbook {

// The program of that name, or null.
ProgramEntry FindProgram(std::string_view name);

}  // namespace checkbook
