/*
 * Passes the run's request to the record manager and turns error numbers into exceptions, leaving
 * ordinary statuses to the caller. Beginning a transaction also logs the file name first.
 */
#include "files/gateway.h"

#include "frame/text.h"

namespace checkbook {

Status Gateway::CallRecordManager(std::span<char> record) {
  FileRequest& request = run_.request;
  if (request.FileOp == OpBeginTransaction) {
    // The length goes in front as a single character, which LogTransactionFile then counts as part
    // of the name: six letters make 7 characters, padded with 2 blanks.
    request.FileName = Join(static_cast<char>(request.FileName.size()), request.FileName);
    LogTransactionFile();
  }
  request.NetworkFlag = run_.NetworkFlag;
  run_.runtime.records.Perform(request, record, run_.block.IndexCreateBlock);
  if (request.FileErrorNumber != ErrorNone) throw RunTimeError{request.FileErrorNumber};
  if (request.FileOp == OpGetKey) CurrentKey = request.FileKeyValue;
  return request.FileStatus;
}

void Gateway::LogTransactionFile() {
  constexpr int SlotWidth = 9;
  const std::string& name = run_.request.FileName;
  TransactionFileList += name + Blanks(SlotWidth - Length(name));
  if (!run_.NetworkFlag) return;

  Network& network = run_.runtime.network;
  if (!network.LogLogicalRecord(network.MakeLockName(name))) throw RunTimeError{ErrorNetworkLock};
}

}  // namespace checkbook
