/*
 * Runs the suite's menu on the terminal and returns its exit status.
 */
#include "suite/host/terminal_host.h"
#include "suite/menu/menu.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::SuiteMenu>); }
