#pragma once

#include <string>
#include <vector>

#include "engine/maintenance_program.h"
#include "picklist/pick_list.h"

namespace checkbook {

// BANKPIK: the user chooses the bank account to work on, in a window over the caller's screen. A
// pick is stored in the system record and leads to NextProgram; without one the menu follows.
//
// It has no form: all of its work is done in the start hook.
class AccountPicker final : public MaintenanceProgram {
 public:
  explicit AccountPicker(ProgramRun& run) : MaintenanceProgram{run, {}} {}

  void OnCloseFiles() override { files_.CallBankControlFile(OpClose); }

 private:
  KeyedFile& MainFile() override { return files_.control; }
  void OnProgramStart() override { SelectBankAccount(); }
  void OnProgramEnd() override;

  [[noreturn]] void SelectBankAccount();
  void BuildAccountList();
  PickLayout SetAccountPickerLayout() const;
  void DrawAccountWindow();
  int PickAccount();
  PickAnswer PickCommandBarHook(Key key);
  void ShowPickerHelp();
  bool ReadChosenAccount(int line);
  void StoreAccountChoice();

  PickItems lines_;
  std::vector<std::string> AccountKeys;  // of the lines
  int SelectedListIndex = 1;             // the selected account's line, if it has one
  bool choice_stored_ = false;
};

}  // namespace checkbook
