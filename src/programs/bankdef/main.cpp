/*
 * Runs AccountMaintenance on the terminal and returns the outcome as exit code.
 */
#include "programs/bankdef/account_maintenance.h"
#include "suite/host/terminal_host.h"

int main() {
  return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::AccountMaintenance>);
}
