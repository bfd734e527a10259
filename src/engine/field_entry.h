#pragma once

#include <string_view>

#include "engine/field_editor.h"
#include "engine/workbench.h"

namespace checkbook {

inline constexpr std::string_view EntryLegend =
    "<F9>=Completed   <F10>=Duplicate   <Esc>=Exit   <?>=Help   <PgUp>/<PgDn>";

// Takes the user through the fields, for a new record, a change or search criteria.
class FieldEntry {
 public:
  FieldEntry(const Workbench& bench, FieldEditor& editor)
      : bench_{bench}, form_{bench.form}, state_{bench.state}, editor_{editor} {}

  // True when the entry has passed the last field, false when it was abandoned. A refused text
  // stays in its field until it is corrected.
  bool EnterFields(std::string_view legend);

 private:
  int ChooseFirstField() const;
  void BeginField(std::string_view legend);
  bool EnterField();
  void GetFieldEntry();
  bool IsSkipped() const;
  std::string ClockEntry();
  void BeginSkipping();
  void EndSkipping();
  void TakeEntry();
  void OfferPageKey();
  bool LeaveField(int field);
  void InvalidBeep() const;
  void MoveToNextField();

  const Workbench& bench_;
  Form& form_;
  MaintenanceState& state_;
  FieldEditor& editor_;

  FieldSpec spec_;               // of the current field, as its entry began
  bool blank_required_ = false;  // why it was refused
  bool edited_ = false;          // whether the user was asked for it
  bool user_needed_ = false;     // the entry cannot go on before the user has edited a field
  LocalTime date_read_;
  LocalTime time_read_;
};

}  // namespace checkbook
