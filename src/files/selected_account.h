#pragma once

#include "files/data_files.h"
#include "frame/program.h"

// The bank account that the programs work on. The system record names it by its position in
// CBCTRL, which must be open for these routines, and by its number: once the account is deleted,
// its position is given to the next one added, which nobody selected.

namespace checkbook {

// Reads the selected account into the control buffer. False when there is none, or when its
// position now holds another account.
bool LocateSelectedBankAccount(DataFiles& files);

// When no account is selected, closes the program's files and starts BANKPIK, which starts the
// program again after a pick.
void RequireSelectedBankAccount(Program& program, DataFiles& files);

// Selects the account that was read or written last.
void SelectCurrentAccount(DataFiles& files);

// What a step of a reconciliation says when another station has deleted the account since the
// reconciliation began.
constexpr std::string_view DeletedAccountNotClosed =
    "Not closed: another station has deleted this account.  Press <Esc>.";

}  // namespace checkbook
