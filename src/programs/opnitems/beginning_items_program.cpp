/*
 * Edits the opening items of one bank account as if the whole grid were a single record, then
 * hands over to the next program. Opening the files fills the account record and creates the work
 * file; the repeat of the start hook loads the grid. Record events go to the entry object, while
 * saving gathers the grid's items, has them checked and passes them to the store. The outcome
 * stays in left_with_save_, from which the end hook chooses the next program.
 */
#include "programs/opnitems/beginning_items_program.h"

#include "engine/bank_account_header.h"
#include "files/selected_account.h"
#include "programs/opnitems/balance_section.h"
#include "programs/opnitems/item_grid_form.h"
#include "reports/report_parameters.h"

namespace checkbook {

BeginningItemsProgram::BeginningItemsProgram(ProgramRun& run)
    : MaintenanceProgram{run, ItemGridForm()} {}

void BeginningItemsProgram::OnProgramStart() {
  // The flag set below marks the repeat. Loading inserts into the work file that OnOpenFiles
  // creates, so it has to wait for this second pass.
  if (state_.RepeatInitHook) return grid_.LoadBeginningItems(store_.ReadItems());

  run_.Introduce("OPNITEMS");
  state_.DirectMode = true;
  state_.RepeatInitHook = true;
  state_.HookMode = EventNewRecord;
  block_.SystemSettings.BalancedFlag() = " ";
  block_.ReportParameters = Blanks(110);
}

void BeginningItemsProgram::OnOpenFiles() {
  files_.dictionary.Access(OpOpen);
  files_.CallItemWorkFile(OpCreate);
  ApplyOpToFiles(OpOpen, {&files_.master, &files_.control});
  RequireSelectedBankAccount(*this, files_);
  account_ = files_.control.Record();
  Overwrite(block_.ReportParameters, ReconciliationLayout.balance, ItemsNeeded(account_).Text());
}

void BeginningItemsProgram::OnCloseFiles() {
  ApplyOpToFiles(OpClose, {&files_.item_work, &files_.master, &files_.control, &files_.dictionary});
  files_.DeleteWorkFile(files_.item_work);
}

void BeginningItemsProgram::OnProgramEnd() {
  const bool go_on = left_with_save_ && !ErrorTrapped();
  // Items that do not prove the statement still go on to FINALIZE, only with a blank flag. The
  // comparison is exact: 99.99 against a needed 100.00 is not balanced.
  const bool balanced = go_on && grid_.UnreconciledTotal() == ItemsNeeded(account_);
  block_.SystemSettings.BalancedFlag() = balanced ? "Y" : " ";
  block_.NextProgram = go_on ? "FINALIZE" : block_.ReturnProgram;
  if (go_on) block_.RunParameter = "1";
}

void BeginningItemsProgram::OnRecordEvent(RecordEvent event) {
  switch (event) {
    case EventBeforeField: return entry_.ItemGridBeforeField();
    case EventNextField: return entry_.AfterField();
    case EventPageKey: return entry_.PageKey();
    case EventFieldEscape: return AskSaveChanges();
    default: return;
  }
}

void BeginningItemsProgram::OnBeforeChange() {
  ShowBankAccountHeader(console_, account_);
  entry_.Begin();
  ShowDateSeparators();
}

void BeginningItemsProgram::ShowDateSeparators() {
  console_.SetDataColours();
  for (int row = ItemGridTopRow; row < ItemGridTopRow + ItemGridShape.rows; ++row) {
    for (const int column : {11, 14}) console_.PrintAt(row, column, "/");
  }
  console_.SetNormalColours();
}

// A yes turns the Esc into F9.
void BeginningItemsProgram::AskSaveChanges() {
  if (!entry_.GridChanged()) return;
  console_.BlankLine(ItemMessageRow);
  console_.PrintAt(ItemMessageRow, 5, "Save changes?   (Y/N)");
  console_.ShowAnswerBlock(ItemMessageRow, 30);
  const YesNoAnswer answer = console_.WaitForYesNo();
  console_.BlankLine(ItemMessageRow);
  if (answer != YesNoAnswer::Yes) return;
  state_.EditExitCode = EditDone;
  state_.FieldExitKey = ExitCompleted;
}

// The last field can also be left without F9. The items are stored then too, but the user stays.
void BeginningItemsProgram::OnBeforeRewrite() {
  // Save stands first so that it runs even when SkipAll is false. Anything but a good save with
  // SkipAll set ends in Refuse.
  left_with_save_ = Save() && state_.SkipAll;
  if (!left_with_save_) state_.ErrorFlag = Refuse;
}

bool BeginningItemsProgram::Save() {
  const BeginningItems items = grid_.AllItems();
  // The check comes before the store, so a refused item leaves the stored ones as they were.
  if (!entry_.MaySave(items)) return false;
  if (store_.StoreBeginningItems(items, entry_.Numbers().LastGivenOut())) return true;

  console_.BlankLine(ItemMessageRow);
  console_.Beep();
  console_.ShowMessageAndWait(
      "Not saved: another station has changed this account.  Leave and start again.");
  return false;
}

}  // namespace checkbook
