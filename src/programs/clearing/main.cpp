/*
 * Runs the reconciliation on the terminal and returns the host's result.
 */
#include "programs/clearing/clearing.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::Clearing>); }
