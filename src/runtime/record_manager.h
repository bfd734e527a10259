#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/error.h"
#include "runtime/interface.h"

namespace checkbook {

enum FileOperation : std::int16_t {
  OpInitialize = -1,
  OpOpen = 0,
  OpClose = 1,  // harmless on a file that is not open
  OpInsert = 2,
  OpUpdate = 3,
  OpDelete = 4,
  OpGetEqual = 5,
  OpGetNext = 6,
  OpGetPrevious = 7,
  OpGetGreaterOrEqual = 9,
  OpGetFirst = 12,
  OpGetLast = 13,
  OpCreate = 14,  // empties a file that exists, and opens it
  OpBeginTransaction = 19,
  OpEndTransaction = 20,  // commits the posting
  OpGetPosition = 22,
  OpGetDirect = 23,
  OpBuildSearchKey = 26,  // the key's segments up to the first blank one
  OpGetKey = 27,
};

// The expected outcomes of an operation. Anything unexpected is an ErrorNumber.
enum Status : std::int16_t {
  StatusOk = 0,
  StatusNoRecord = 1,  // no such record, none in that direction, or none current
  StatusDuplicateKey = 5,
  StatusRecordChanged = 80,  // another station changed or deleted it; nothing was written
};

// The record length and keys from which OpCreate makes a file (files/dictionary.h builds it).
using CreateBlock = std::array<std::uint8_t, 256>;

// One record operation and its outcome. A program has one, which the error window shows.
struct FileRequest {
  std::string FileName;  // bare; for OpBeginTransaction its length byte comes first
  FileOperation FileOp = OpOpen;
  int FileStateWord = 0;  // the manager's two words for an open file, kept by the caller
  int FileHandle = 0;     // above 0 while the file is open
  int FileKeyNumber = 0;
  Status FileStatus = StatusOk;
  int FileSubStatus = 0;  // a detail for the error window
  ErrorNumber FileErrorNumber = ErrorNone;
  bool NetworkFlag = false;
  int FileLockMode = 0;  // 1 while a posting holds its files
  int FileChannel = 0;
  std::int64_t FilePosition = 0;  // of the current record, from 1
  std::int64_t FileSerial = 0;    // of the current record: one inserted later has a higher one
  int FileRecordLength = 0;
  std::string FileSearchKey;
  std::string FileKeyValue;
  int FileReserved = 0;
};

// Stands for the contents of a file at one moment: any write since gives another stamp.
using FileStamp = std::string;

// Keyed files of fixed-length records, shared between stations.
//
// - A read that succeeds fills the buffer and makes the record current; one that fails changes
//   neither. An insert makes its record current and reports its position.
// - After a delete, or an update that changed the key, OpGetNext and OpGetPrevious go on from the
//   key as it was read. Equal keys come in the order of insertion.
// - A position stays with its record, and freed positions are used again.
// - No lock is held between calls, outside a unit of work or a posting. A walk may read ahead, but
//   always sees the program's own writes.
// - A write outside a unit and a posting is on disk when the call returns. Work files belong to
//   one station, are never synced, and take no part in units.
class RecordManager : public Interface {
 public:
  // Performs the request on the caller's record buffer. A failure comes back in FileErrorNumber;
  // when another file is at fault, FileName then names that one.
  virtual void Perform(FileRequest& request, std::span<char> record, const CreateBlock& create) = 0;

  // Units nest, and lie inside a posting if there is one; use files/unit_of_work.h. While a unit
  // is open no other station writes, and every read is fresh. Open the files first. Failures are
  // RunTimeErrors; a commit that fails has rolled the unit back. A record that a unit wrote and
  // rolled back must be read again before it is written.
  virtual void BeginUnit() = 0;
  virtual void CommitUnit() = 0;
  virtual void RollBackUnit() noexcept = 0;

  // A posting is one storage transaction, from here to the first OpEndTransaction. After an error
  // AbandonPosting keeps the finished units, if the disk lets it; a kill keeps none.
  virtual void BeginPosting() = 0;
  virtual void AbandonPosting() noexcept = 0;

  virtual FileStamp StampOf(std::string_view open_file) = 0;

  // Of the records of one bank account, in a file whose records begin with theirs; of the whole
  // file in any other.
  virtual FileStamp StampOfAccount(std::string_view open_file, std::string_view account) = 0;

  // The FileSerial of the last record that was inserted into the open file.
  virtual std::int64_t NewestSerialOf(std::string_view open_file) = 0;

  // Syncs the work file `source` and renames it over the company file `target`; the program has
  // closed both. Returns false, leaving the target as it was, when the target has changed since
  // `stamp`, is open at another station or cannot be replaced.
  virtual bool ReplaceFile(std::string_view target, std::string_view source,
                           const FileStamp& stamp) = 0;
};

}  // namespace checkbook
