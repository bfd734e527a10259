#pragma once

#include "suite/command_line/arguments.h"
#include "suite/command_line/command.h"

// The sub-commands that work on a company's files, and need no terminal.

namespace checkbook {

int InitCommand(const Arguments& arguments, const Streams& streams);
int LoadCommand(const Arguments& arguments, const Streams& streams);
int DumpCommand(const Arguments& arguments, const Streams& streams);

}  // namespace checkbook
