#pragma once

#include <string_view>

#include "frame/program_run.h"

namespace checkbook {

// The bracket around one operation on a plain file that stations share. The operation is announced
// when this object is made, and whatever it locked is released when the object ends, so that a
// failed operation does not keep the others waiting. On a single machine nothing is locked.
class FileLock {
 public:
  FileLock(ProgramRun& run, std::string_view file_name) : run_{run}, file_name_{file_name} {
    CallBeginFileOperation();
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { ReleaseFileLock(); }

  // Both raise ErrorNetworkLock. Despite its name UnlockFile takes the lock too: for writing, where
  // LockFile takes it for reading.
  void LockFile() const { SetFileLock(true); }
  void UnlockFile() const { SetFileLock(false); }

 private:
  void CallBeginFileOperation() const;
  void SetFileLock(bool LockFlag) const;
  void ReleaseFileLock() const noexcept;

  ProgramRun& run_;
  std::string_view file_name_;
};

}  // namespace checkbook
