/*
 * Runs the CSHTOT report on the terminal and returns its exit code.
 */
#include "programs/cshtot/cash_summary_report.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::CashSummaryReport>); }
