/*
 * Runs the CSHALL report on the terminal and returns its exit code.
 */
#include "programs/cshall/cash_detail_report.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::CashDetailReport>); }
