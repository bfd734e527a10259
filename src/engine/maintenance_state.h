#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/data_entry_program.h"
#include "runtime/commands.h"
#include "runtime/editor.h"

namespace checkbook {

enum MaintenanceMode : std::uint8_t {
  ModeLeave = 0,
  ModeAdd = 1,
  ModeChange = 2,
  ModeRecordMenu = 4,  // also while search criteria are entered
};

enum RecordEvent : std::int8_t {
  EventsOff = 0,

  // The record is blank, and the defaults are copied next. Refuse ends the adding.
  EventNewRecord = -99,

  // The hook may set SkipFieldEdit, or CurrentFieldLength together with EditKeepLength. The field's
  // own specification has been taken by now; a change to it counts from its next entry on.
  EventBeforeField = -98,

  // The entry is abandoned unless the hook changes EditExitCode.
  EventFieldEscape = -97,

  // PgDn or PgUp, in a field (after its hook, and also when it was refused) or at the record menu.
  // Unless the hook clears PageKeyConsumed no page turns, and a field is edited again, starting
  // from EntryText and without a new EventBeforeField.
  EventPageKey = -96,

  EventRecordWritten = -94,
  EventNextField = -61,  // the hook may put another field into CurrentField
  EventMenuKey = -60,    // the hook may replace or drop LastKey
  EventBeforePageDraw = -59,
  EventAfterPageDraw = -34,
};

// What the engine and a program's hooks share.
struct MaintenanceState : DataEntryState {
  // A program that wants events sets this to EventNewRecord; any other gets only that one. While
  // an event is handled it holds the event, and no other is raised.
  RecordEvent HookMode = EventsOff;

  MaintenanceMode EntryMode = ModeLeave;
  bool SearchEntryMode = false;

  int CurrentField = 1;
  int CurrentFieldLength = 0;
  std::string EntryText;
  std::string ValueBefore;  // of the current field, when its entry began
  EditExit EditExitCode = EditDone;
  FieldExit FieldExitKey = ExitForward;
  bool SkipFieldEdit = false;  // the field keeps its value, and is checked
  bool PageKeyConsumed = false;

  // Skipped fields keep their values, but are checked and shown to the hooks. A refusal or a
  // backward move ends all skipping.
  bool SkipAll = false;
  bool SkipPage = false;
  int SkipRow = 0;  // the screen row; 0 for none

  std::optional<Key> LastKey;  // at a menu
};

}  // namespace checkbook
