#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_lock.h"
#include "files/gateway.h"

namespace checkbook {

// What is kept of a plain record file between two operations.
struct RecordFileState {
  std::optional<FileNumber> OpenFileNumber;
  std::int64_t CurrentPosition = 0;  // of the record read or written last, from 1
  std::string LastImage;             // the buffer after the last operation
};

// A plain file of fixed-length records in the company's folder, addressed by record number. A
// record of zero bytes is an empty slot; the file never shrinks.
//
//   OpOpen, OpCreate          blank the buffer. A missing file is made, and the last record is
//                             current; a created file holds one empty slot, and none is current.
//   OpGetNext, OpGetPrevious  return empty slots too
//   OpGetFirst, OpGetLast     pass over them
//   OpInsert                  writes behind the last record that is not empty
//   OpUpdate, OpDelete        on a network give StatusRecordChanged, with the stored record in the
//                             buffer, when another station has changed it since it was read
//   OpClose, OpBeginTransaction
//
// Any other operation raises ErrorBadFileOperation. On a network each one happens under one lock.
class RecordFile {
 public:
  // The buffer's size is the record length. Name and buffer must outlive this object.
  RecordFile(Gateway& gateway, std::string_view name, std::span<char> buffer)
      : gateway_{gateway}, run_{gateway.Run()}, name_{name}, buffer_{buffer} {}

  // Performs the operation on the buffer, and leaves it in the run's FileRequest.
  Status HandleRecordFileOp(FileOperation operation);

  // Makes OpGetNext begin at the first record.
  void Rewind() { state_.CurrentPosition = 0; }

  bool IsOpen() const { return file_ != nullptr; }
  bool HoldsEmptySlot() const;

 private:
  Status Perform(FileOperation operation, const FileLock& lock);
  Status Open(const FileLock& lock);
  Status Close(const FileLock& lock);
  Status Create(const FileLock& lock);
  Status Step(int direction, const FileLock& lock);
  Status ReadUsedRecord(int direction, const FileLock& lock);
  Status Append(const FileLock& lock);
  Status Rewrite(std::string_view image, const FileLock& lock);
  Status CheckRecordUnchanged(const FileLock& lock);

  void Read(std::int64_t position);
  void Write(std::int64_t position, std::string_view image, const FileLock& lock);
  std::int64_t CountRecords() const;
  RandomFile& File() const;
  std::string Path() const;
  std::string Image() const { return {buffer_.begin(), buffer_.end()}; }
  std::string EmptySlot() const { return std::string(buffer_.size(), '\0'); }

  Gateway& gateway_;
  ProgramRun& run_;
  std::string_view name_;
  std::span<char> buffer_;
  RecordFileState state_;
  std::unique_ptr<RandomFile> file_;
};

}  // namespace checkbook
