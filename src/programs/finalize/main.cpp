/*
 * Runs the reconciliation driver on the terminal; its result becomes the exit code.
 */
#include "programs/finalize/reconciliation_driver.h"
#include "suite/host/terminal_host.h"

int main() {
  return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::ReconciliationDriver>);
}
