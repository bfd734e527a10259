/*
 * Enters, finds, changes and deletes miscellaneous entries together with their distribution lines.
 * The engine calls the overridden methods, which pass fields to the header or distribution rules
 * and file work to the store. A new entry goes from BeginNewEntry through ValidateField to
 * OnBeforeAdd, which stores it; a found one goes from OnSearchMatch through OnBeforeRewrite to
 * RewriteEntry. Between these steps lines_to_store_ holds the lines that passed the checks, while
 * found_entry_ and found_lines_ hold what was read, so that changes by another station can be
 * noticed.
 */
#include "programs/dwentry/misc_entry_program.h"

#include <algorithm>
#include <iterator>

#include "engine/bank_account_header.h"
#include "files/selected_account.h"
#include "programs/dwentry/misc_entry_form.h"

namespace checkbook {

MiscEntryProgram::MiscEntryProgram(ProgramRun& run) : MaintenanceProgram{run, MiscEntryForm()} {
  LayFieldsOverMaster(form_, entry_);
}

void MiscEntryProgram::OnProgramStart() {
  run_.Introduce("DWENTRY");
  state_.HookMode = EventNewRecord;
}

void MiscEntryProgram::OnOpenFiles() {
  ApplyOpToFiles(OpOpen, {&files_.master, &files_.distribution, &files_.dictionary});
  context_.window.CreateDistributionWorkFile();
  ApplyOpToFiles(OpOpen, {&files_.control, &files_.gl_control, &files_.gl_account});
  RequireSelectedBankAccount(*this, files_);
  // The copy is taken at once, because later checks read other accounts into the same buffer.
  context_.account = files_.control.Record();
  header_rules_.ReadPeriodLimits();
}

void MiscEntryProgram::OnCloseFiles() {
  ApplyOpToFiles(
      OpClose, {&files_.master, &files_.distribution, &files_.dictionary, &files_.distribution_work,
                &files_.control, &files_.gl_control, &files_.gl_account});
  // The work file is among those closed above, and it is deleted after that.
  files_.DeleteWorkFile(files_.distribution_work);
}

Status MiscEntryProgram::AccessMainFile(FileOperation operation) {
  switch (operation) {
    case OpInsert: return StatusOk;  // OnBeforeAdd has stored the entry
    case OpUpdate: return RewriteEntry();
    case OpDelete: return DeleteEntry();
    case OpGetDirect: return ReadEntryAgain();
    default: return files_.CallMasterFile(operation);
  }
}

void MiscEntryProgram::OnRecordEvent(RecordEvent event) {
  switch (event) {
    case EventNewRecord: return BeginNewEntry();
    case EventBeforeField: return MiscEntryBeforeField();
    case EventFieldEscape:
    case EventNextField: return distribution_rules_.AfterField();
    case EventAfterPageDraw: return context_.screen.RedrawMiscEntryHeader(context_.account);
    case EventPageKey:
      // In the record menu no line is being edited, so page keys leave the window alone there.
      if (state_.EntryMode != ModeRecordMenu) distribution_rules_.PageKey(state_.CurrentField);
      return;
    default: return;
  }
}

void MiscEntryProgram::OnFieldHelp(FieldHelp& help) {
  const int field = state_.CurrentField;
  if (!DistributionShape.Contains(field) || DistributionShape.ColumnOf(field) != ColumnAccount) {
    return;
  }
  // The account fields of all six rows share the help of the first one, field 18.
  help.HelpFieldNumber = DistributionShape.first_field;
  OfferLookup(help, files_.gl_account);
}

// The page may have been drawn anew since the entry was found.
void MiscEntryProgram::OnFieldShown() {
  if (state_.CurrentField != MiscType) return;
  context_.screen.ShowTypeWord(entry_.EntryType());
  context_.ShowDistributionTotals();
}

void MiscEntryProgram::BeginNewEntry() {
  context_.screen.RedrawMiscEntryHeader(context_.account);
  context_.window.MiscEntryClearWindow();
  header_rules_.BeginNewEntry();
  distribution_rules_.SetWindowEntry(true);
}

void MiscEntryProgram::MiscEntryBeforeField() {
  if (state_.CurrentField == MiscType) {
    // The account is not typed here, so it is put into the record at the first field, ahead of the
    // checks that need it.
    entry_.BankGlAccount() = context_.account.BankGlAccount();
    form_.ShowFieldValue(LineOneAccount);
  }
  // A search does not type into the window, so the window rules are not told of its fields.
  if (!state_.SearchEntryMode) distribution_rules_.BeforeField(state_.CurrentField);
}

void MiscEntryProgram::ValidateField() {
  const int field = state_.CurrentField;
  // A field that is merely shown has nothing to validate, and its rule could change other fields.
  if (!IsTyped(form_.Spec(field).FieldType)) return;
  context_.screen.Clear();
  Refusal refusal = DistributionShape.Contains(field)
                        ? distribution_rules_.ValidateWindowField(field)
                        : header_rules_.ValidateMiscField(field);
  // A new entry is looked up once the last part of its transaction date is in, so a duplicate is
  // refused before the lines are typed. No other refusal is lost, as the rule for this field
  // returns none.
  if (state_.EntryMode == ModeAdd && field == MiscDateYear && store_.AlreadyExists()) {
    refusal = EntryExistsMessage;
  }
  Refused(refusal);
}

bool MiscEntryProgram::Refused(const Refusal& refusal) {
  if (!refusal) return false;
  context_.screen.ShowFieldMessage(*refusal);
  // The flag is set for an empty text too, so a refusal without words still holds.
  state_.ErrorFlag = Refuse;
  return true;
}

Refusal MiscEntryProgram::PrepareLines() {
  // Adding and rewriting both pass through here before anything is stored. A refusal returns early
  // and leaves lines_to_store_ as it was.
  if (Refusal refusal = distribution_rules_.CheckBalance()) return refusal;
  const EntryLines lines = context_.window.AllLines();
  if (Refusal refusal = distribution_rules_.CheckLines(lines)) return refusal;

  context_.screen.ShowFieldMessage(Join("Storing entry ", entry_.TransactionNumber(), "..."));
  lines_to_store_.clear();
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(lines_to_store_), HasAmount);
  // The bank's own line is not counted: with two other lines that have amounts and one that has
  // none, three lines are stored and 2 is shown.
  context_.screen.ShowCount(73, static_cast<int>(lines_to_store_.size()) - 1);
  return std::nullopt;
}

void MiscEntryProgram::OnBeforeAdd() {
  if (Refused(PrepareLines())) return console_.Beep();

  constexpr int Attempts = 3;
  Status status = StatusNoRecord;
  // Storing is tried up to three times and stops at the first success. The initial StatusNoRecord
  // is there to let the loop begin.
  for (int attempt = 1; attempt <= Attempts && status != StatusOk; ++attempt) {
    status = store_.StoreMiscEntry(lines_to_store_, header_rules_.NewTransactionNumber());
  }
  context_.screen.Clear();
  if (status == StatusOk) return;
  // After the last failure the account is read again, to tell a deleted account from a number
  // already in use.
  if (files_.ReadBankAccount(context_.account.BankGlAccount()) != StatusOk) {
    return LeaveDeletedAccount();
  }
  // Another station may have taken the number while the lines were typed.
  Refused(store_.AlreadyExists() ? EntryExistsMessage : "");
}

// The entry would belong to no account. The menu, to which the user is led, drops the selection.
void MiscEntryProgram::LeaveDeletedAccount() {
  console_.Beep();
  console_.ShowMessageAndWait(
      "Not stored: another station has deleted this account.  Press <Esc>.");
  block_.NextProgram = block_.ReturnProgram;
  HandOver();
}

void MiscEntryProgram::OnBeforeSearch() {
  ShowBankAccountHeader(console_, context_.account);
  entry_ = {};  // also the class, which is in the key but in no field
  header_rules_.BeginSearch();
  distribution_rules_.SetWindowEntry(false);
}

void MiscEntryProgram::OnSearchKeyBuilt() {
  // OnBeforeSearch has emptied the record and the account is not typed, so the key receives it
  // here.
  entry_.BankGlAccount() = context_.account.BankGlAccount();
}

void MiscEntryProgram::OnSearchMatch() {
  // The search may run on into another account or meet a posted entry. Both are refused before
  // their lines are read.
  if (entry_.IsPosted() || entry_.BankGlAccount() != context_.account.BankGlAccount()) {
    state_.ErrorFlag = Refuse;
  } else {
    RetrieveMiscEntry();
  }
}

void MiscEntryProgram::RetrieveMiscEntry() {
  const MiscEntryScreen& screen = context_.screen;
  screen.ShowFieldMessage("Retrieving entry...");
  // These copies are what ShowNewerLines and ReadEntryAgain later compare with, so they must be
  // exactly what was read.
  found_entry_ = entry_;
  found_lines_ = store_.ReadLines();
  context_.window.MiscEntryClearWindow();
  for (const GlDistributionRecord& line : found_lines_) {
    screen.ShowCount(70, context_.window.CopyLineToWorkFile(line));
  }
  // The amount is set after the window was cleared, since clearing also blanks the debit and
  // credit of the bank's own line.
  context_.window.SetLineOneAmount();
  screen.Clear();
  screen.ShowAccountName("");
}

void MiscEntryProgram::OnBeforeChange() {
  ShowBankAccountHeader(console_, context_.account);
  header_rules_.BeginChange();
  distribution_rules_.SetWindowEntry(true);
}

void MiscEntryProgram::OnBeforeRewrite() {
  if (ShowNewerLines()) {
    // The newer version has replaced what was typed, so this rewrite is refused and the user
    // starts again from what is now shown.
    state_.ErrorFlag = Refuse;
  } else {
    Refused(PrepareLines());
  }
}

// The engine watches the master alone, and would miss a change that touched nothing but lines. An
// entry without lines has been posted or deleted, which the engine does notice.
bool MiscEntryProgram::ShowNewerLines() {
  const EntryLines lines = store_.ReadLines();
  if (lines.empty() || lines == found_lines_) return false;
  // The master is read again so that the header shown goes with the newer lines. If that fails,
  // the matter is left to the engine.
  if (files_.CallMasterFile(OpGetEqual) != StatusOk) return false;
  RetrieveMiscEntry();
  for (int field = 1; field <= form_.FieldCount(); ++field) form_.ShowFieldValue(field);
  context_.ShowDistributionTotals();
  run_.runtime.commands.StandardMessage(MessageRecordChanged);
  return true;
}

// When the engine comes back to the found entry, the window must follow another station's version,
// and a posted one is as good as gone.
Status MiscEntryProgram::ReadEntryAgain() {
  const Status status = files_.CallMasterFile(OpGetDirect);
  // A failed read, or an entry other than the one in the window, is passed on with its status and
  // leaves the window as it is.
  if (status != StatusOk || entry_.Identity() != found_entry_.Identity()) return status;
  if (entry_.IsPosted()) return StatusNoRecord;
  // An unchanged master keeps the window, which spares reading the lines and rebuilding the work
  // file.
  if (entry_ != found_entry_) RetrieveMiscEntry();
  return StatusOk;
}

Status MiscEntryProgram::RewriteEntry() {
  // PrepareLines has filled lines_to_store_ during OnBeforeRewrite, so that step must have come
  // first.
  const Status status = store_.RewriteEntry(lines_to_store_);
  context_.screen.Clear();
  if (status == StatusOk) {
    // What is now stored becomes the version to compare with. Otherwise the next change would take
    // this rewrite for that of another station.
    found_entry_ = entry_;
    found_lines_ = store_.ReadLines();
  }
  return status;
}

Status MiscEntryProgram::DeleteEntry() {
  context_.screen.ShowFieldMessage("Deleting journal entry...");
  const Status status = store_.DeleteEntry();
  // The progress message is wiped whether or not the deletion succeeded; the engine learns the
  // outcome from the status.
  context_.screen.Clear();
  return status;
}

}  // namespace checkbook
