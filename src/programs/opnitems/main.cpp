/*
 * Runs the beginning items program on the terminal; RunOnTerminal supplies the exit code.
 */
#include "programs/opnitems/beginning_items_program.h"
#include "suite/host/terminal_host.h"

int main() {
  return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::BeginningItemsProgram>);
}
