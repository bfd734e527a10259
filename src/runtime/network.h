#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/interface.h"

namespace checkbook {

using NodeAddress = std::array<std::uint8_t, 6>;  // high byte first

enum CaptureControl : std::uint8_t { CaptureStart = 0, CaptureEnd = 1 };

// Locks between stations, and the network's print services. Every lock ends with the program that
// holds it, however that ends.
class Network : public Interface {
 public:
  // Brackets for one operation on a plain shared file: announce, lock, release. Locking again
  // before the release is allowed. False when the lock cannot be had.
  virtual void BeginFileOperation(std::string_view file_name, std::string_view company_code) = 0;
  virtual bool NetFileLock(std::string_view file_name, bool for_reading) = 0;
  virtual void NetFileRelease(std::string_view file_name) noexcept = 0;

  virtual void MarkFileShared(const std::string& path) = 0;

  // The logical-record name of a file. Both names begin with their length byte.
  virtual std::string MakeLockName(std::string_view file_name) const = 0;

  // Adds a name to the set, without locking it. False on failure.
  virtual bool LogLogicalRecord(std::string_view lock_name) = 0;

  // Locks every logged name, or none of them. False after `timeout_ticks`, 18.2 to the second.
  virtual bool LockLogicalRecordSet(int timeout_ticks) = 0;

  // Unlocks and forgets the set.
  virtual void ClearLogicalRecordSet() noexcept = 0;

  virtual NodeAddress GetStationAddress() const = 0;

  virtual void ControlPrintCapture(CaptureControl control) = 0;
  virtual void CallPrintServices(std::string_view request, std::string& reply) = 0;
};

}  // namespace checkbook
