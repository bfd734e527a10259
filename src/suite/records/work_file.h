#pragma once

#include <chrono>

#include "suite/records/file_pair.h"
#include "suite/records/stored_file.h"

namespace checkbook {

// A station's scratch file, on a connection of its own. Its writes gather in one transaction,
// without a journal, until the program rests or closes it. So a failure spoils the file, which is
// then removed rather than left to pass for a complete one.
class WorkFile final : public StoredFile {
 public:
  WorkFile(FilePair files, std::chrono::milliseconds patience);
  ~WorkFile() override { Rest(); }

  RecordTable& Table() override;
  Status Write(const std::function<Status()>& write) override;
  void Rest() noexcept override;
  void Close() override;

 private:
  void Spoil(ErrorNumber failure) noexcept;

  FilePair files_;
  IndexFile index_;
  SqlConnection connection_;
  RecordTable table_;
  bool writing_ = false;
  ErrorNumber failure_ = ErrorNone;
};

}  // namespace checkbook
