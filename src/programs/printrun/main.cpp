/*
 * Runs the report run control on the terminal; RunOnTerminal supplies the exit code.
 */
#include "programs/printrun/report_run_control.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::ReportRunControl>); }
