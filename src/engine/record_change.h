#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/field_entry.h"
#include "engine/main_file.h"
#include "engine/record_search.h"
#include "engine/workbench.h"

namespace checkbook {

// Changes or deletes the current record. Nothing is locked meanwhile: when another station was
// first, its version is shown and never overwritten or deleted unseen. Afterwards EntryMode is
// ModeRecordMenu if there is a record to be shown, and else ModeLeave.
class RecordChange {
 public:
  RecordChange(const Workbench& bench, MainFileAccess& file, FieldEntry& entry,
               RecordSearch& search)
      : bench_{bench}, state_{bench.state}, file_{file}, entry_{entry}, search_{search} {}

  void ChangeRecord();
  void ConfirmDelete();

 private:
  enum class WriteResult : std::uint8_t { Written, OtherVersion, DuplicateKey, Failed };

  void RememberRecord();
  void BeginChange();
  void SaveEditedRecord();
  void SaveChangedRecord();
  void SaveDirectRecord();
  bool AskToDelete();
  void DeleteRecord();
  bool RememberNeighbour();
  WriteResult WriteWithConflictCheck(FileOperation operation);
  std::optional<WriteResult> ResolveWriteConflict();
  void ShowStandardMessage(StandardMessageNumber number);
  void GoOnIf(bool record_to_show);

  const Workbench& bench_;
  MaintenanceState& state_;
  MainFileAccess& file_;
  FieldEntry& entry_;
  RecordSearch& search_;

  // The record as the user saw it.
  RecordLocator saved_locator_;
  std::string key_at_read_;
  std::string image_at_read_;

  std::optional<RecordLocator> neighbour_;
};

}  // namespace checkbook
