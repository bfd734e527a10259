#pragma once

#include <span>
#include <string>

#include "frame/program_run.h"

namespace checkbook {

// The one road from a program to the record manager.
class Gateway {
 public:
  explicit Gateway(ProgramRun& run) : run_{run} {}

  // Performs the run's FileRequest on that record buffer. An error number is raised at once, so a
  // caller sees only the expected outcomes.
  Status CallRecordManager(std::span<char> record = {});

  // Enters the request's FileName into TransactionFileList and, on a network, into the set of
  // logical records to be locked. Raises ErrorNetworkLock.
  void LogTransactionFile();

  ProgramRun& Run() const { return run_; }

  // The result of the last OpGetKey.
  std::string CurrentKey;

  // The files of the posting under way: a slot of 9 characters for each, its name's length first.
  std::string TransactionFileList;

 private:
  ProgramRun& run_;
};

// For a write that must not fail unnoticed.
inline void RequireWritten(Status status, ErrorNumber error = ErrorRecordWrite) {
  if (status != StatusOk) throw RunTimeError{error};
}

}  // namespace checkbook
