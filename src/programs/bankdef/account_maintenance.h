#pragma once

#include "engine/maintenance_program.h"
#include "programs/bankdef/account_deletion.h"

namespace checkbook {

// BANKDEF: sets up, changes and deletes bank accounts, of which there are at most MaxBankAccounts.
// The account shown or stored last becomes the selected one; a failed operation on CBCTRL brings
// back the selection that held at the start.
class AccountMaintenance final : public MaintenanceProgram {
 public:
  explicit AccountMaintenance(ProgramRun& run);

  void OnCloseFiles() override;

 private:
  void OnProgramStart() override;
  void OnOpenFiles() override;
  void OnRecordEvent(RecordEvent event) override;
  void OnAddField() override { ValidateBankField(); }
  void OnBeforeAdd() override { ApplyBalanceRule(); }
  void OnBeforeSearch() override;
  void OnSearchMatch() override { ShowBalanceLabels(); }
  void OnBeforeChange() override;
  void OnBeforeRewrite() override { OpenAllFields(); }
  void OnBeforeDelete() override;
  void OnFieldHelp(FieldHelp& help) override;
  void OnFieldShown() override;

  KeyedFile& MainFile() override { return files_.control; }
  Status AccessMainFile(FileOperation operation) override;
  Status InsertAccount();
  Status RewriteAccount();
  Status DeleteAccount();

  void ApplyOpToRelatedFiles(FileOperation operation);
  void SetFileHandleCount(int count);

  int AccountRecordCount();
  void RefuseAsFull();

  void ValidateBankField();
  bool ShowGlDescription();
  void ApplyBalanceRule();
  bool HasBeginningItems();
  void OpenAllFields();
  void ShowBalanceLabels();

  BankControlRecord& account_ = files_.control.Record();
  AccountDeletion deletion_{files_, console_};
  SystemRecord SettingsAtStart;
  bool handles_enlarged_ = false;
};

}  // namespace checkbook
