#include "engine/field_entry.h"

#include "engine/field_validation.h"
#include "frame/text.h"

namespace checkbook {

bool FieldEntry::EnterFields(std::string_view legend) {
  editor_.BeginEntry();
  bench_.ShowEntryLegend(legend);
  state_.CurrentField = ChooseFirstField();
  EndSkipping();
  user_needed_ = false;

  while (state_.CurrentField <= form_.FieldCount()) {
    const int field = state_.CurrentField;
    BeginField(legend);
    if (!EnterField() || !LeaveField(field)) return false;
    if (state_.SkipAll && state_.EntryMode == ModeRecordMenu) break;
  }
  for (int field = 1; field <= form_.FieldCount(); ++field) {
    form_.DuplicateValue(field) = form_.FieldValue(field);
  }
  return true;
}

int FieldEntry::ChooseFirstField() const {
  const bool starts_with_date = form_.FieldCount() >= 2 &&
                                form_.Spec(1).FieldType == FieldTypeMonth &&
                                form_.Spec(2).FieldType == FieldTypeDay;
  return starts_with_date && form_.DayFirst() ? 2 : 1;
}

void FieldEntry::BeginField(std::string_view legend) {
  spec_ = form_.Spec(state_.CurrentField);
  if (!bench_.IsOnCurrentPage(state_.CurrentField)) {
    bench_.ShowPage(spec_.FieldPage);
    bench_.RedisplayFields();
    bench_.ShowEntryLegend(legend);
    state_.SkipPage = false;
    state_.SkipRow = 0;
  }
  if (state_.SkipRow < spec_.FieldRow) state_.SkipRow = 0;

  state_.ErrorFlag = GoOn;
  state_.SkipFieldEdit = false;
  state_.CurrentFieldLength = spec_.FieldLength;
  bench_.RaiseEvent(EventBeforeField);
  if (state_.EditExitCode != EditKeepLength) state_.CurrentFieldLength = spec_.FieldLength;
  state_.EntryText = state_.ValueBefore = form_.FieldValue(state_.CurrentField).Text();
}

// False when the user has left with Esc. Otherwise ErrorFlag tells whether the field was refused.
bool FieldEntry::EnterField() {
  for (;;) {
    GetFieldEntry();
    if (state_.EditExitCode == EditEscape) {
      bench_.RaiseEvent(EventFieldEscape);
      state_.CurrentFieldLength = spec_.FieldLength;
      if (state_.EditExitCode == EditEscape) return false;
    }
    BeginSkipping();
    TakeEntry();
    OfferPageKey();
    if (state_.FieldExitKey != ExitAgain) return true;
    EndSkipping();
  }
}

void FieldEntry::GetFieldEntry() {
  state_.ErrorFlag = GoOn;
  state_.EditExitCode = EditDone;
  state_.FieldExitKey = ExitForward;
  edited_ = IsTyped(spec_.FieldType) && !IsSkipped();
  state_.SkipFieldEdit = false;
  if (!edited_) {
    const bool from_clock = spec_.FieldType > FieldTypeKeep;
    state_.EntryText = from_clock ? ClockEntry() : form_.FieldValue(state_.CurrentField).Text();
    return;
  }
  EndSkipping();
  user_needed_ = false;
  editor_.EditField(spec_);
  if (state_.EditExitCode == EditDuplicate) {
    state_.EntryText = form_.DuplicateValue(state_.CurrentField).Text();
  }
}

// Only F9 skips the form's last field, since passing that one completes the entry.
bool FieldEntry::IsSkipped() const {
  if (user_needed_) return false;
  if (state_.SkipFieldEdit || state_.SkipAll) return true;
  return (state_.SkipPage || state_.SkipRow > 0) && state_.CurrentField < form_.FieldCount();
}

// The parts of a date, or of a time, come from one reading, so that they belong together.
std::string FieldEntry::ClockEntry() {
  if (spec_.FieldType == FieldTypeTodayMonth) date_read_ = bench_.run.runtime.clock.Now();
  if (spec_.FieldType == FieldTypeHour) time_read_ = bench_.run.runtime.clock.Now();
  switch (spec_.FieldType) {
    case FieldTypeTodayMonth: return ZeroFilled(date_read_.month, 2);
    case FieldTypeTodayDay: return ZeroFilled(date_read_.day, 2);
    case FieldTypeTodayYear: return ZeroFilled(date_read_.year, 2);
    case FieldTypeHour: return ZeroFilled(time_read_.hour, 2);
    default: return ZeroFilled(time_read_.minute, 2);
  }
}

void FieldEntry::BeginSkipping() {
  if (state_.FieldExitKey == ExitCompleted) state_.SkipAll = true;
  if (state_.FieldExitKey == ExitPageDown) state_.SkipPage = true;
  if (state_.FieldExitKey == ExitSkipRow) state_.SkipRow = spec_.FieldRow;
}

void FieldEntry::EndSkipping() {
  state_.SkipAll = state_.SkipPage = false;
  state_.SkipRow = 0;
}

// Checks the entry, puts it into its field whether it is valid or not, and asks the program.
void FieldEntry::TakeEntry() {
  const std::optional<std::string> stored = ValidateField(bench_, spec_);
  blank_required_ = !stored && IsBlankRequired(state_, spec_);
  state_.ErrorFlag = stored ? GoOn : Refuse;
  if (stored) state_.EntryText = *stored;
  form_.FieldValue(state_.CurrentField) = state_.EntryText;

  bench_.run.console.SetNormalColours();
  if (stored && state_.EntryMode == ModeAdd) bench_.hooks.OnAddField();
  if (stored && state_.EntryMode == ModeChange) bench_.hooks.OnChangeField();
  form_.ShowFieldValue(state_.CurrentField);
}

void FieldEntry::OfferPageKey() {
  if (state_.FieldExitKey != ExitPageDown && state_.FieldExitKey != ExitPageUp) return;
  state_.PageKeyConsumed = true;
  if (bench_.RaiseEvent(EventPageKey) && state_.PageKeyConsumed) state_.FieldExitKey = ExitAgain;
  state_.CurrentFieldLength = spec_.FieldLength;
}

// Chooses the next field after `field` was entered. Whenever the entry does not advance, all
// skipping ends: otherwise it could circle among skipped fields without ever reading a key. False
// when it is held up and there is no field left in which the user could do something about it.
bool FieldEntry::LeaveField(int field) {
  const bool refused = state_.ErrorFlag != GoOn;
  const bool typed = IsTyped(form_.Spec(state_.CurrentField).FieldType);
  if (refused) InvalidBeep();
  if (refused && !typed) state_.FieldExitKey = ExitBack;

  const bool backward = IsBackward(state_.FieldExitKey);
  if (refused || backward || state_.CurrentField < field) EndSkipping();
  if ((refused || backward) && !edited_) user_needed_ = true;
  if (refused && !backward) return true;

  MoveToNextField();
  return !user_needed_ || typed || state_.CurrentField != field;
}

// A day or year left blank is refused in silence.
void FieldEntry::InvalidBeep() const {
  if (state_.ErrorFlag == RefuseQuietly) return;
  if (blank_required_ && (spec_.FieldType == FieldTypeDay || spec_.FieldType == FieldTypeYear)) {
    return;
  }
  bench_.run.console.Beep();
}

void FieldEntry::MoveToNextField() {
  const int chosen = bench_.run.runtime.editor.NextFieldIndex(form_.Table(), state_.CurrentField,
                                                              state_.FieldExitKey);
  state_.CurrentField = chosen;
  bench_.RaiseEvent(EventNextField);
  if (state_.CurrentField < chosen) EndSkipping();
}

}  // namespace checkbook
