#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/suite_records.h"
#include "runtime/help.h"
#include "runtime/record_manager.h"

namespace checkbook {

// The accounts that the lookup window shows, one of them chosen. Only they are read, so the size
// of the chart does not matter.
class ChartPage {
 public:
  ChartPage(RecordManager& records, const FieldHelp& help, int rows);

  // Chooses the account that was typed, or else the first whose number begins like the entry or
  // comes after it.
  void OpenNear(std::string_view entry);

  // Follows a cursor key; false for any other key.
  bool Move(Key key);

  const std::vector<GlAccountRecord>& Accounts() const { return accounts_; }
  int Chosen() const { return chosen_; }  // from 0

 private:
  void OpenAt(std::string_view account);
  bool ScrollOn(int count);
  bool ScrollBack(int count);
  std::vector<GlAccountRecord> Collect(bool found, FileOperation onward, int count);
  bool Seek(std::string_view account);
  bool SeekBefore(std::string_view account);
  bool Read(FileOperation operation);
  int Count() const { return static_cast<int>(accounts_.size()); }

  RecordManager& records_;
  FileRequest request_;
  GlAccountRecord record_;
  std::string lowest_;
  std::string highest_;
  int rows_;
  std::vector<GlAccountRecord> accounts_;
  int chosen_ = 0;
};

}  // namespace checkbook
