/*
 * Runs the transfer posting on the terminal; RunOnTerminal supplies the exit code.
 */
#include "programs/xfersin/transfer_posting.h"
#include "suite/host/terminal_host.h"

int main() { return checkbook::RunOnTerminal(checkbook::RunProgram<checkbook::TransferPosting>); }
