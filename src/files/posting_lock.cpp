/*
 * Locks a set of files for a posting, opens the storage transaction and marks the station busy;
 * release undoes this in an order that commits before unlocking.
 */
#include "files/posting_lock.h"

namespace checkbook {
namespace {

constexpr int LockTimeoutTicks = 1080;

}  // namespace

PostingLock::~PostingLock() {
  // Ends the transaction before other stations can get at the files. This also runs after a normal
  // release.
  run_.runtime.records.AbandonPosting();
  Unlock();
}

void PostingLock::LockPostingFiles() {
  gateway_.TransactionFileList.clear();
  ApplyOpToPostingFiles(OpBeginTransaction);
  if (run_.NetworkFlag && !run_.runtime.network.LockLogicalRecordSet(LockTimeoutTicks)) {
    throw RunTimeError{ErrorNetworkLock};
  }
  run_.runtime.records.BeginPosting();
  station_.SetFilesInUse(gateway_.TransactionFileList);
  run_.request.FileLockMode = 1;
}

void PostingLock::ReleasePostingFiles() {
  // The station's record is written with lock mode 0, then mode 1 is restored for ending the
  // transaction.
  run_.request.FileLockMode = 0;
  station_.SetFilesInUse("");
  run_.request.FileLockMode = 1;
  ApplyOpToPostingFiles(OpEndTransaction);
  gateway_.TransactionFileList.clear();
  Unlock();
}

void PostingLock::ApplyOpToPostingFiles(FileOperation operation) {
  for (KeyedFile* file : files_) file->Access(operation);
}

void PostingLock::Unlock() noexcept {
  if (run_.NetworkFlag) run_.runtime.network.ClearLogicalRecordSet();
  run_.request.FileLockMode = 0;
}

}  // namespace checkbook
