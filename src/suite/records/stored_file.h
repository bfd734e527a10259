#pragma once

#include <functional>

#include "runtime/interface.h"
#include "suite/records/record_table.h"

namespace checkbook {

// An open keyed file. Company files and work files differ in how their writes reach the disk.
class StoredFile : public Interface {
 public:
  // Raises the error by which earlier writes were lost, if there was one.
  virtual RecordTable& Table() = 0;

  // Runs `write`, which changes the table, inside a transaction.
  virtual Status Write(const std::function<Status()>& write) = 0;

  // Lets go of every lock and of what was read ahead. A failure is raised by the next operation.
  virtual void Rest() noexcept = 0;

  // Raises an error unless all that was written is in the file.
  virtual void Close() = 0;
};

}  // namespace checkbook
