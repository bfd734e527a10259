#include "suite/company/station_number.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "frame/text.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

constexpr int MaxStations = 999;

// A link in place of the locks folder is named, as the programs name it, and not the lock below it.
Descriptor OpenLockFile(const std::string& path) {
  Descriptor file = Descriptor::TryOpenShared(path, O_RDWR);
  if (file.IsOpen()) return file;
  const int system_error = errno;
  const std::string folder = path.substr(0, path.rfind('/'));
  std::error_code vanished;
  if (system_error == ELOOP && std::filesystem::is_symlink(folder, vanished)) {
    throw CommandError{Join(folder, ": ", ReasonOf(ErrorAccessDenied))};
  }
  throw CommandError{Join(path, ": ", std::strerror(system_error))};
}

}  // namespace

StationNumber::StationNumber(const std::string& data_path, bool network) {
  const std::string folder = data_path + "locks/";
  MakeSharedFolder(folder);

  // A lock of its own, since the setting may have been changed while others are at work.
  company_lock_ = OpenLockFile(folder + "stations");
  if (!company_lock_.Lock(network ? LockKind::Shared : LockKind::Exclusive)) {
    throw CommandError{"the company is open at another station, and network = no allows only one"};
  }
  while (++value_ <= MaxStations) {
    number_lock_ = OpenLockFile(Join(folder, "station-", ZeroFilled(value_, 3)));
    if (number_lock_.Lock(LockKind::Exclusive)) return;
  }
  throw CommandError{"every station number is in use"};
}

}  // namespace checkbook
