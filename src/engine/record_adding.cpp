#include "engine/record_adding.h"

namespace checkbook {

void RecordAdding::AddRecords() {
  bench_.state.EntryMode = ModeAdd;
  while (bench_.state.EntryMode == ModeAdd && BeginNewRecord() && EnterNewRecord()) {
    bench_.RaiseEvent(EventRecordWritten);
  }
  bench_.state.EntryMode = ModeLeave;
}

bool RecordAdding::BeginNewRecord() {
  file_.RecordImage() = "";
  bench_.state.ErrorFlag = GoOn;
  bench_.hooks.OnRecordEvent(EventNewRecord);
  if (bench_.state.ErrorFlag == Refuse) return false;

  Form& form = bench_.form;
  for (int field = 1; field <= form.FieldCount(); ++field) {
    const std::string& value = form.Spec(field).FieldDefault;
    if (!value.empty()) form.FieldValue(field) = value;
  }
  bench_.RedisplayFields();
  return true;
}

// A record that is refused is entered again from its first field, with its values kept.
bool RecordAdding::EnterNewRecord() {
  while (entry_.EnterFields(EntryLegend)) {
    if (StoreNewRecord()) return true;
  }
  return false;
}

bool RecordAdding::StoreNewRecord() {
  if (!bench_.Agrees(&MaintenanceHooks::OnBeforeAdd)) return false;
  if (file_.Succeeds(OpInsert)) return true;
  if (bench_.state.ErrorFlag == Refuse) return false;  // the program has told the user why
  bench_.run.console.Beep();
  bench_.ShowNotice(DuplicateMessage);
  return false;
}

}  // namespace checkbook
