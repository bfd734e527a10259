#pragma once

#include "engine/maintenance_program.h"
#include "programs/opnitems/item_entry.h"
#include "programs/opnitems/item_grid.h"
#include "programs/opnitems/item_store.h"

namespace checkbook {

// OPNITEMS: the checks and deposits that were outstanding when the selected bank account was taken
// over. A save replaces all of these beginning items, and goes on to FINALIZE, with BalancedFlag
// "Y" when they prove the statement.
class BeginningItemsProgram final : public MaintenanceProgram {
 public:
  explicit BeginningItemsProgram(ProgramRun& run);

  void OnCloseFiles() override;

 private:
  void OnProgramStart() override;
  void OnOpenFiles() override;
  void OnProgramEnd() override;

  // The engine believes that it edits one record. No field lies over one, so it gets none to read,
  // make or rewrite.
  KeyedFile& MainFile() override { return files_.master; }
  Status AccessMainFile(FileOperation /*operation*/) override { return StatusOk; }

  void OnRecordEvent(RecordEvent event) override;
  void OnBeforeChange() override;
  void OnChangeField() override { entry_.ValidateItemField(); }
  void OnBeforeRewrite() override;

  void ShowDateSeparators();
  void AskSaveChanges();
  bool Save();

  BankControlRecord account_;
  BeginningItemStore store_{files_, account_};
  ItemGrid grid_{form_, files_};
  ItemEntry entry_{console_, form_, state_, grid_, store_, account_};
  bool left_with_save_ = false;
};

}  // namespace checkbook
