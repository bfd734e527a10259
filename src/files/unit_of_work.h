#pragma once

#include "runtime/runtime.h"

namespace checkbook {

// Makes the writes from here to Commit, over any company files, all or nothing: leaving the scope
// without a commit undoes them. Meanwhile no other station writes, so what is read inside a unit
// stays true. Open the files before it, and never wait for a key inside it.
class UnitOfWork {
 public:
  explicit UnitOfWork(Runtime& runtime) : records_{runtime.records} { records_.BeginUnit(); }
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;
  ~UnitOfWork() {
    if (open_) records_.RollBackUnit();
  }

  void Commit() {
    open_ = false;
    records_.CommitUnit();
  }

 private:
  RecordManager& records_;
  bool open_ = true;
};

}  // namespace checkbook
