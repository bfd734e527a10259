#pragma once

#include <memory>
#include <string>

#include "runtime/record_manager.h"

namespace checkbook {

// The record manager, with what only its host needs.
class RecordStore : public RecordManager {
 public:
  // The program is about to wait for a key, so what was read ahead will grow stale.
  virtual void BeforeKeyWait() = 0;
};

// Touches no file until one is opened. Both paths end in "/".
std::unique_ptr<RecordStore> OpenRecordStore(const std::string& data_path,
                                             const std::string& work_path);

}  // namespace checkbook
