#include "engine/record_change.h"

#include "frame/text.h"

namespace checkbook {

void RecordChange::ChangeRecord() {
  BeginChange();
  while (state_.EntryMode == ModeChange) {
    if (!entry_.EnterFields(EntryLegend)) {
      state_.EntryMode = ModeLeave;
    } else {
      SaveEditedRecord();
    }
  }
}

void RecordChange::ConfirmDelete() {
  if (AskToDelete() && bench_.Agrees(&MaintenanceHooks::OnBeforeDelete)) DeleteRecord();
}

void RecordChange::RememberRecord() {
  saved_locator_ = file_.GetRecordPosition();
  key_at_read_ = file_.CurrentKey();
  image_at_read_ = file_.RecordImage().Text();
}

void RecordChange::BeginChange() {
  RememberRecord();
  state_.EntryMode = ModeRecordMenu;
  if (bench_.Agrees(&MaintenanceHooks::OnBeforeChange)) state_.EntryMode = ModeChange;
}

// Where a save leaves EntryMode alone, the user stays in the change.
void RecordChange::SaveEditedRecord() {
  if (!bench_.Agrees(&MaintenanceHooks::OnBeforeRewrite)) return;
  if (state_.DirectMode) return SaveDirectRecord();
  SaveChangedRecord();
}

void RecordChange::SaveChangedRecord() {
  const bool key_changed = file_.CurrentKey() != key_at_read_;
  if (key_changed && !RememberNeighbour()) return GoOnIf(false);

  switch (WriteWithConflictCheck(OpUpdate)) {
    case WriteResult::Written:
      state_.EntryMode = ModeRecordMenu;
      GoOnIf(key_changed ? search_.RepositionAfterUpdate(neighbour_)
                         : file_.ReadAtPosition(saved_locator_));
      if (state_.EntryMode != ModeLeave) bench_.RaiseEvent(EventRecordWritten);
      break;
    case WriteResult::OtherVersion:
      bench_.RedisplayFields();
      BeginChange();  // the next save is judged against this version
      break;
    case WriteResult::DuplicateKey:
      bench_.run.console.Beep();
      bench_.ShowNotice(DuplicateMessage);
      break;
    case WriteResult::Failed: GoOnIf(false); break;
  }
}

// After a conflict the user keeps their own values. The record is read again all the same, or the
// record manager would refuse every further save too.
void RecordChange::SaveDirectRecord() {
  if (file_.Perform(OpUpdate) != StatusRecordChanged) return GoOnIf(false);

  const std::string edited_image = file_.RecordImage().Text();
  if (!file_.ReadAtPosition(saved_locator_)) {
    ShowStandardMessage(MessageGivenUp);
    return GoOnIf(false);
  }
  file_.RecordImage() = edited_image;
  ShowStandardMessage(MessageRecordChanged);
  bench_.RedisplayFields();
}

// The answer is no field of the form, so it has no help and never touches the record.
bool RecordChange::AskToDelete() {
  constexpr std::string_view Question = "Should I delete this record? (Y/N)";
  const int column = (ScreenColumns - Length(Question)) / 2 + Length(Question) + 2;
  Console& console = bench_.run.console;
  console.ClearStatusLines();
  console.SetHighlightColours();
  console.ShowMessage(StatusRow, Question);

  EditResult answer;
  while (answer.text != "Y" && answer.text != "N") {
    answer = bench_.run.runtime.editor.LineEditor(
        {.position = {StatusRow, column}, .length = 1, .upper_case = true, .AnswerMode = true});
    if (answer.EditExitCode != EditDone) return false;
  }
  console.ClearStatusLines();
  console.SetNormalColours();
  return answer.text == "Y";
}

void RecordChange::DeleteRecord() {
  RememberRecord();
  if (!RememberNeighbour()) return GoOnIf(false);

  const WriteResult result = WriteWithConflictCheck(OpDelete);
  if (result == WriteResult::OtherVersion) return;  // which the record menu shows
  GoOnIf(result == WriteResult::Written && search_.RepositionAfterUpdate(neighbour_));
  if (state_.EntryMode != ModeLeave) bench_.ShowPage(0);
}

// Coming back from the neighbour reads the record afresh, which hides another station's change from
// the record manager. So it is looked for here; false, after a message, when there was one.
bool RecordChange::RememberNeighbour() {
  const std::string edited_image = file_.RecordImage().Text();
  neighbour_ = search_.ReadNeighbour();
  const bool unchanged =
      file_.ReadAtPosition(saved_locator_) && file_.RecordImage() == image_at_read_;
  file_.RecordImage() = edited_image;
  if (!unchanged) ShowStandardMessage(MessageGivenUp);
  return unchanged;
}

RecordChange::WriteResult RecordChange::WriteWithConflictCheck(FileOperation operation) {
  for (;;) {
    const Status status = file_.Perform(operation);
    if (status == StatusOk) return WriteResult::Written;
    if (status == StatusDuplicateKey) return WriteResult::DuplicateKey;
    if (status != StatusRecordChanged) return WriteResult::Failed;
    if (const std::optional<WriteResult> result = ResolveWriteConflict()) return *result;
  }
}

// Nothing when the other station's write changed nothing, so that ours can be tried again.
std::optional<RecordChange::WriteResult> RecordChange::ResolveWriteConflict() {
  const std::string edited_image = file_.RecordImage().Text();
  if (!file_.ReadAtPosition(saved_locator_)) {
    ShowStandardMessage(MessageGivenUp);
    return WriteResult::Failed;
  }
  if (file_.RecordImage() != image_at_read_) {
    ShowStandardMessage(MessageRecordChanged);
    return WriteResult::OtherVersion;
  }
  file_.RecordImage() = edited_image;
  return std::nullopt;
}

void RecordChange::ShowStandardMessage(StandardMessageNumber number) {
  bench_.run.runtime.commands.StandardMessage(number);
}

void RecordChange::GoOnIf(bool record_to_show) {
  state_.EntryMode = record_to_show ? ModeRecordMenu : ModeLeave;
}

}  // namespace checkbook
