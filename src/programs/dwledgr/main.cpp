/*
 * Runs the posting of miscellaneous items as a terminal program.
 */
#include "programs/dwledgr/misc_posting.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::MiscPosting>); }
