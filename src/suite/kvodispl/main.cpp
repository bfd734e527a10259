/*
 * Runs the report display on the terminal and returns its exit status.
 */
#include "suite/host/terminal_host.h"
#include "suite/kvodispl/report_display.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::ReportDisplay>); }
