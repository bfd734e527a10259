#pragma once

#include "frame/program.h"

namespace checkbook {

// The whole of a program's main: takes the block and the screen from the program before, runs the
// program on the terminal, and becomes the next one. Returns the exit status when none follows.
int RunOnTerminal(ProgramEntry program);

}  // namespace checkbook
