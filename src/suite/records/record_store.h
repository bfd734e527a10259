#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "runtime/record_manager.h"

namespace checkbook {

// The record manager, with what only its host needs.
class RecordStore : public RecordManager {
 public:
  // The program is about to wait for a key, so what was read ahead will grow stale.
  virtual void BeforeKeyWait() = 0;

  // Until CommitUnit, each file is read as it was at one moment, and no turn to write is taken:
  // so it can be read on a disk that is mounted read-only. Nothing may be written meanwhile.
  virtual void BeginSnapshot() = 0;
};

// Touches no file until one is opened. Both paths end in "/": the company's files lie in
// `data_path`, and any other name is a work file in `work_path`. A file that another station keeps
// locked for longer than `patience` is ErrorFileBusy. Destroying the store rolls back a unit or a
// posting that is open.
std::unique_ptr<RecordStore> OpenRecordStore(
    const std::string& data_path, const std::string& work_path,
    std::chrono::milliseconds patience = std::chrono::minutes{1});

}  // namespace checkbook
