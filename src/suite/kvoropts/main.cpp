/*
 * Runs the report options on the terminal and returns their exit status.
 */
#include "suite/host/terminal_host.h"
#include "suite/kvoropts/report_options.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::ReportOptions>); }
