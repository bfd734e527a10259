#include "files/selected_account.h"

namespace checkbook {

bool LocateSelectedBankAccount(DataFiles& files) {
  const ProgramRun& run = files.gateway.Run();
  const int selected = run.block.SystemSettings.SelectedAccount();
  if (selected < 1 || selected > MaxBankAccounts) return false;

  bool found = false;
  ForEachRecord(files.control, [&](const BankControlRecord&) {
    found = run.request.FilePosition == selected;
    return found ? Walk::Stop : Walk::Continue;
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
  settings.SetSelectedAccount(run.request.FilePosition);
  settings.AccountMode() = files.control.Record().InitialMode() ? "I" : "X";
}

}  // namespace checkbook
