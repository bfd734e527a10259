/*
 * Announces an operation on every kind of run, but takes and releases the file's lock only when
 * NetworkFlag is set.
 */
#include "files/file_lock.h"

namespace checkbook {

void FileLock::CallBeginFileOperation() const {
  run_.runtime.network.BeginFileOperation(file_name_, run_.block.SystemSettings.CompanyCode());
}

void FileLock::SetFileLock(bool LockFlag) const {
  if (run_.NetworkFlag && !run_.runtime.network.NetFileLock(file_name_, LockFlag)) {
    throw RunTimeError{ErrorNetworkLock};
  }
}

// Called from the destructor, so it must not throw.
void FileLock::ReleaseFileLock() const noexcept {
  if (run_.NetworkFlag) run_.runtime.network.NetFileRelease(file_name_);
}

}  // namespace checkbook
