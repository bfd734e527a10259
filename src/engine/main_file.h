#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/maintenance_hooks.h"
#include "files/gateway.h"

namespace checkbook {

inline constexpr std::string_view DuplicateMessage =
    "Record already exists.  Duplicates not allowed.  Press <Esc> to continue.";

// What finds a record again after other reads.
struct RecordLocator {
  std::int64_t FilePosition = 0;
  std::string FileKeyValue;
};

// The engine's operations on the main file, each through the program's AccessMainFile.
class MainFileAccess {
 public:
  MainFileAccess(MaintenanceHooks& hooks, Gateway& gateway) : hooks_{hooks}, gateway_{gateway} {}

  Status Perform(FileOperation operation) { return hooks_.AccessMainFile(operation); }
  bool Succeeds(FileOperation operation) { return Perform(operation) == StatusOk; }

  Field RecordImage() { return hooks_.MainFile().CurrentRecord(); }

  // Of the record in the buffer, edited or not.
  std::string CurrentKey() {
    Perform(OpGetKey);
    return gateway_.CurrentKey;
  }

  RecordLocator GetRecordPosition() {
    Perform(OpGetPosition);
    const FileRequest& request = gateway_.Run().request;
    return {request.FilePosition, request.FileKeyValue};
  }

  bool ReadAtPosition(const RecordLocator& locator) {
    FileRequest& request = gateway_.Run().request;
    request.FilePosition = locator.FilePosition;
    request.FileKeyValue = locator.FileKeyValue;
    return Succeeds(OpGetDirect);
  }

 private:
  MaintenanceHooks& hooks_;
  Gateway& gateway_;
};

}  // namespace checkbook
