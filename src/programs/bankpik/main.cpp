/*
 * Runs the account picker on the terminal and returns the host's result.
 */
#include "programs/bankpik/account_picker.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::AccountPicker>); }
