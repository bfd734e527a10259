/*
 * Runs the DWENTRY program on the terminal and returns its exit code.
 */
#include "programs/dwentry/misc_entry_program.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::MiscEntryProgram>); }
