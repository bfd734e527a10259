#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "suite/records/stored_file.h"

namespace checkbook {

// A program's place in an open file: its current record, and the records read ahead of that.
class RecordCursor {
 public:
  explicit RecordCursor(std::unique_ptr<StoredFile> file) : file_{std::move(file)} {}

  StoredFile& File() { return *file_; }

  // None before the first read, and after a delete.
  const std::optional<StoredRecord>& Current() const { return current_; }

  // The reads return false, and leave the current record, when there is no such record.
  bool ReadFirst(std::size_t key, ScanOrder order);
  bool ReadFrom(std::size_t key, std::string_view key_value);
  bool ReadOnward(std::size_t key, ScanOrder order);

  // A `position` chooses among equal keys; without one the first is read.
  bool ReadEqual(std::size_t key, std::string_view key_value,
                 std::optional<std::int64_t> position = {});

  Status Insert(std::string_view image);
  Status Update(std::string_view image);
  Status Delete();
  void DeleteAll();

 private:
  // The records that follow the place, without a gap, while the table keeps that version.
  struct ReadAhead {
    std::deque<StoredRecord> records;
    std::size_t key = 0;
    ScanOrder order = ScanOrder::Ascending;
    std::uint64_t version = 0;
    std::size_t batch_size = 0;
  };

  bool ReadBatch(std::size_t key, ScanOrder order, std::string_view bound, std::size_t batch_size);
  void TakeFromReadAhead();
  void MoveTo(StoredRecord record);
  bool LiesInReadAhead(const StoredRecord& record);

  std::unique_ptr<StoredFile> file_;
  std::optional<StoredRecord> current_;
  std::optional<StoredRecord> place_;  // the current record as it was read: a walk goes on from it
  ReadAhead ahead_;
};

}  // namespace checkbook
