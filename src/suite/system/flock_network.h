#pragma once

#include <map>
#include <string>

#include "runtime/network.h"
#include "suite/system/descriptor.h"

namespace checkbook {

// Stations are processes that share the company's folder, and every lock is an flock on an empty
// file in its "locks" folder. There are no network print queues.
class FlockNetwork final : public Network {
 public:
  FlockNetwork(const std::string& data_path, int station_number)
      : folder_{data_path + "locks/"}, station_number_{station_number} {}

  void BeginFileOperation(std::string_view, std::string_view) override {}
  bool NetFileLock(std::string_view file_name, bool for_reading) override;
  void NetFileRelease(std::string_view) noexcept override { file_lock_ = {}; }
  void MarkFileShared(const std::string&) override {}  // every file is

  std::string MakeLockName(std::string_view file_name) const override;
  bool LogLogicalRecord(std::string_view lock_name) override;
  bool LockLogicalRecordSet(int timeout_ticks) override;
  void ClearLogicalRecordSet() noexcept override { logged_.clear(); }

  NodeAddress GetStationAddress() const override;

  void ControlPrintCapture(CaptureControl) override {}
  void CallPrintServices(std::string_view, std::string&) override {}

 private:
  Descriptor OpenLockFile(std::string_view name) const;

  std::string folder_;
  int station_number_;
  Descriptor file_lock_;
  std::map<std::string, Descriptor> logged_;
};

}  // namespace checkbook
