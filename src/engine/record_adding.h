#pragma once

#include "engine/field_entry.h"
#include "engine/main_file.h"
#include "engine/workbench.h"

namespace checkbook {

class RecordAdding {
 public:
  RecordAdding(const Workbench& bench, MainFileAccess& file, FieldEntry& entry)
      : bench_{bench}, file_{file}, entry_{entry} {}

  // One record after another, until Esc or until the program refuses a new one.
  void AddRecords();

 private:
  bool BeginNewRecord();
  bool EnterNewRecord();
  bool StoreNewRecord();

  const Workbench& bench_;
  MainFileAccess& file_;
  FieldEntry& entry_;
};

}  // namespace checkbook
