#pragma once

#include "suite/command_line/arguments.h"
#include "suite/command_line/command.h"

// The sub-commands that make this terminal a station of the company, until its last program ends.

namespace checkbook {

int OpenCommand(const Arguments& arguments, const Streams& streams);
int StartCommand(const Arguments& arguments, const Streams& streams);

}  // namespace checkbook
