/*
 * Locks by holding open descriptors, so closing one lets its lock go. One descriptor serves the
 * file lock, and a map holds one for each logged name. Logging a name only opens its file;
 * LockLogicalRecordSet then locks the whole set, and clearing the map frees it.
 */
#include "suite/system/flock_network.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>

#include "frame/text.h"
#include "suite/system/retry.h"

namespace checkbook {

// Reading takes the exclusive lock too: a rewrite reads before it writes, and flock would let go
// of a shared lock in between.
bool FlockNetwork::NetFileLock(std::string_view file_name, bool /*for_reading*/) {
  if (!file_lock_.IsOpen()) file_lock_ = OpenLockFile(file_name);
  return file_lock_.IsOpen() && file_lock_.Lock(LockKind::Exclusive, std::chrono::minutes{1});
}

std::string FlockNetwork::MakeLockName(std::string_view file_name) const {
  return std::string{file_name};
}

bool FlockNetwork::LogLogicalRecord(std::string_view lock_name) {
  // A leading control character is no part of the file's name. The name must not be empty.
  if (lock_name.front() < ' ') lock_name.remove_prefix(1);
  Descriptor& file = logged_[std::string{lock_name}];
  if (!file.IsOpen()) file = OpenLockFile(lock_name);
  return file.IsOpen();
}

bool FlockNetwork::LockLogicalRecordSet(int timeout_ticks) {
  const auto lock = [](const auto& entry) { return entry.second.Lock(LockKind::Exclusive); };
  // Ticks come 18.2 to the second: 18 of them give 180000 / 182 = 989 ms.
  return RetryFor(std::chrono::milliseconds{timeout_ticks * 10'000 / 182}, [&] {
    if (std::all_of(logged_.begin(), logged_.end(), lock)) return true;
    // All or nothing: a station that kept part of its set while waiting could block another that
    // waits for that part.
    for (const auto& [name, file] : logged_) flock(file.Number(), LOCK_UN);
    return false;
  });
}

NodeAddress FlockNetwork::GetStationAddress() const {
  // The number fills the last two bytes, high byte first: station 258 ends in 1, 2.
  return {0,
          0,
          0,
          0,
          static_cast<std::uint8_t>(station_number_ >> 8),
          static_cast<std::uint8_t>(station_number_)};
}

Descriptor FlockNetwork::OpenLockFile(std::string_view name) const {
  MakeSharedFolder(folder_);
  return Descriptor::TryOpenShared(Join(folder_, name), O_RDWR);
}

}  // namespace checkbook
