#pragma once

#include "engine/maintenance_program.h"
#include "programs/dwentry/distribution_rules.h"
#include "programs/dwentry/header_rules.h"
#include "programs/dwentry/misc_entry_context.h"
#include "programs/dwentry/misc_entry_store.h"

namespace checkbook {

// DWENTRY: the selected bank account's miscellaneous deposits, withdrawals and transfers, each with
// its general-ledger distribution. They can be changed and deleted until they are posted.
class MiscEntryProgram final : public MaintenanceProgram {
 public:
  explicit MiscEntryProgram(ProgramRun& run);

  void OnCloseFiles() override;

 private:
  void OnProgramStart() override;
  void OnOpenFiles() override;

  KeyedFile& MainFile() override { return files_.master; }
  Status AccessMainFile(FileOperation operation) override;

  void OnRecordEvent(RecordEvent event) override;
  void OnAddField() override { ValidateField(); }
  void OnChangeField() override { ValidateField(); }
  void OnFieldHelp(FieldHelp& help) override;
  void OnFieldShown() override;

  void OnBeforeAdd() override;
  void LeaveDeletedAccount();
  void OnBeforeSearch() override;
  void OnSearchKeyBuilt() override;
  void OnSearchMatch() override;
  void OnBeforeChange() override;
  void OnBeforeRewrite() override;

  void BeginNewEntry();
  void MiscEntryBeforeField();
  void ValidateField();

  // True, with the message shown, when there is a refusal.
  bool Refused(const Refusal& refusal);

  // Checks the completed entry and, if it passes, gathers `lines_to_store_`.
  Refusal PrepareLines();

  void RetrieveMiscEntry();
  bool ShowNewerLines();
  Status ReadEntryAgain();
  Status RewriteEntry();
  Status DeleteEntry();

  MiscEntryContext context_{run_, files_, form_, state_};
  CheckbookMasterRecord& entry_ = context_.entry;
  MiscHeaderRules header_rules_{context_};
  DistributionRules distribution_rules_{context_};
  MiscEntryStore store_{files_};

  // The found entry as it was on file, for telling what another station has done to it since.
  CheckbookMasterRecord found_entry_;
  EntryLines found_lines_;

  EntryLines lines_to_store_;
};

}  // namespace checkbook
