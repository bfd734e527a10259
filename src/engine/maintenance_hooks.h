#pragma once

#include "engine/maintenance_state.h"
#include "files/data_file.h"
#include "runtime/help.h"

namespace checkbook {

// Where a program adds its rules to the engine. A hook that can refuse finds ErrorFlag at GoOn,
// and answers by changing it.
class MaintenanceHooks {
 public:
  // The file that the form maintains. Its record buffer is the engine's RecordImage.
  virtual KeyedFile& MainFile() = 0;

  // Every operation of the engine on the main file. A program may add to it, or answer in the
  // file's place. After StatusRecordChanged the engine reads the record again with OpGetDirect, and
  // repeats the write if the record is still what the user saw. A failed OpInsert is reported as a
  // duplicate, unless the program has given its own reason and answers Refuse as well.
  virtual Status AccessMainFile(FileOperation operation) { return MainFile().Access(operation); }

  virtual void OnRecordEvent(RecordEvent /*event*/) {}

  // CurrentField has passed the engine's checks, whether it was typed, skipped or kept. The hook
  // may refuse it, change its value or FieldExitKey, or name in CurrentField the field from which
  // to move on. When it refuses a field that cannot be typed in, the entry goes back to one that
  // can.
  virtual void OnAddField() {}
  virtual void OnChangeField() {}

  // Refuse keeps the user in the entry.
  virtual void OnBeforeAdd() {}
  virtual void OnBeforeRewrite() {}

  // Refuse cancels the search. The second may adjust the record buffer or the FileSearchKey.
  virtual void OnBeforeSearch() {}
  virtual void OnSearchKeyBuilt() {}

  // Refuse passes over the record.
  virtual void OnSearchMatch() {}

  // Refuse keeps the record menu. OnBeforeChange runs again when the change goes on with another
  // station's version, which may need other protection.
  virtual void OnBeforeChange() {}
  virtual void OnBeforeDelete() {}

  // Before the help or lookup window of CurrentField.
  virtual void OnFieldHelp(FieldHelp& /*help*/) {}

  // After CurrentField was shown with the rest of its page.
  virtual void OnFieldShown() {}

 protected:
  ~MaintenanceHooks() = default;
};

// For OnFieldHelp: has the lookup window list the chart of accounts, if that file is open.
inline void OfferLookup(FieldHelp& help, const KeyedFile& chart) {
  help.FileStateWord = chart.StateWord();
  help.FileHandle = chart.Handle();
}

}  // namespace checkbook
