/*
 * Ties the account chosen in the system record to a record of the control file. The choice holds
 * only while position and account number both match; otherwise the program is closed and the user
 * is sent to pick again.
 */
#include "files/selected_account.h"

namespace checkbook {

bool LocateSelectedBankAccount(DataFiles& files) {
  const ProgramRun& run = files.gateway.Run();
  const SystemRecord& settings = run.block.SystemSettings;
  const int selected = settings.SelectedAccount();
  if (selected < 1 || selected > MaxBankAccounts) return false;

  bool found = false;
  ForEachRecord(files.control, [&](const BankControlRecord& account) {
    // With 3 selected, records 1 and 2 are passed over, and the third stays in the control buffer.
    if (run.request.FilePosition != selected) return Walk::Continue;
    found = settings.Selects(selected, account.BankGlAccount());
    return Walk::Stop;
  });
  return found;
}

void RequireSelectedBankAccount(Program& program, DataFiles& files) {
  if (LocateSelectedBankAccount(files)) return;
  program.OnCloseFiles();
  ProgramRun& run = files.gateway.Run();
  run.block.NextProgram = run.block.ProgramName;
  run.StartProgram("BANKPIK");
}

void SelectCurrentAccount(DataFiles& files) {
  ProgramRun& run = files.gateway.Run();
  SystemRecord& settings = run.block.SystemSettings;
  // The request is shared by the files, so call this before any other file operation moves
  // FilePosition.
  settings.SetSelectedAccount(run.request.FilePosition);
  settings.AccountMode() = files.control.Record().InitialMode() ? "I" : "X";
  settings.SelectedGlAccount() = files.control.Record().BankGlAccount();
}

}  // namespace checkbook
