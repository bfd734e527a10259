/*
 * Runs the check register on the terminal; RunOnTerminal supplies the exit code.
 */
#include "programs/registr/check_register.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::CheckRegister>); }
