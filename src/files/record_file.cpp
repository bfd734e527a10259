/*
 * Carries out one operation at a time on a file of equal-sized records, with a buffer shared with
 * the caller. HandleRecordFileOp makes the lock, lets Perform pick the routine, and then keeps the
 * buffer's image and reports the position in the run's request. Read and Write turn record numbers
 * into byte offsets and move the current position, from which stepping and rewriting start. The
 * kept image is what a later update or delete on a network compares with the stored record.
 */
#include "files/record_file.h"

#include "frame/text.h"

namespace checkbook {
namespace {

constexpr int Forward = 1;
constexpr int Backward = -1;

}  // namespace

Status RecordFile::HandleRecordFileOp(FileOperation operation) {
  FileRequest& request = run_.request;
  request.FileName = name_;
  request.FileOp = operation;
  request.FileStatus = StatusOk;
  request.FileSubStatus = 0;

  // The temporary lives to the end of this statement, so one lock object spans the whole
  // operation.
  request.FileStatus = Perform(operation, FileLock{run_, name_});

  // Taken after a refusal too: the buffer then holds the other station's record, so a repeated
  // update is compared with that one.
  state_.LastImage = Image();
  request.FileHandle = IsOpen() ? state_.OpenFileNumber->Value() : 0;
  request.FilePosition = state_.CurrentPosition;
  return request.FileStatus;
}

bool RecordFile::HoldsEmptySlot() const { return Image() == EmptySlot(); }

Status RecordFile::Perform(FileOperation operation, const FileLock& lock) {
  switch (operation) {
    case OpOpen: return Open(lock);
    case OpClose: return Close(lock);
    case OpInsert: return Append(lock);
    // Image() copies the buffer first, because the check in Rewrite may read the stored record
    // over it.
    case OpUpdate: return Rewrite(Image(), lock);
    case OpDelete: return Rewrite(EmptySlot(), lock);
    case OpGetNext: return Step(Forward, lock);
    case OpGetPrevious: return Step(Backward, lock);
    case OpGetFirst: return ReadUsedRecord(Forward, lock);
    case OpGetLast: return ReadUsedRecord(Backward, lock);
    case OpCreate: return Create(lock);
    case OpBeginTransaction: gateway_.LogTransactionFile(); return StatusOk;
    default: throw RunTimeError{ErrorBadFileOperation};
  }
}

Status RecordFile::Open(const FileLock& lock) {
  lock.UnlockFile();
  state_.OpenFileNumber.emplace(run_);
  file_ = run_.runtime.dos.OpenRandomFile(Path());
  if (run_.NetworkFlag) run_.runtime.network.MarkFileShared(Path());
  Field{buffer_} = "";
  run_.request.FileRecordLength = static_cast<int>(buffer_.size());
  // The last record becomes current, so OpGetNext finds nothing until Rewind is called.
  state_.CurrentPosition = CountRecords();
  return StatusOk;
}

Status RecordFile::Close(const FileLock& lock) {
  if (IsOpen()) lock.UnlockFile();
  file_.reset();
  state_.OpenFileNumber.reset();
  return StatusOk;
}

Status RecordFile::Create(const FileLock& lock) {
  Open(lock);  // so that there is a file to delete
  Close(lock);
  if (run_.runtime.dos.DeleteFile(Path()) != DosOk) throw RunTimeError{ErrorAccessDenied};
  Open(lock);
  // Written directly and not through Write, so the position stays 0 and no record is current.
  File().Write(0, EmptySlot());
  return StatusOk;
}

Status RecordFile::Step(int direction, const FileLock& lock) {
  lock.LockFile();
  const std::int64_t position = state_.CurrentPosition + direction;
  // Past either end, buffer and position stay as they were: at record 3 of 3, a step forward tries
  // 4 and remains at 3.
  if (position < 1 || position > CountRecords()) return StatusNoRecord;
  Read(position);
  return StatusOk;
}

// The first record that is not empty, coming from one end of the file.
Status RecordFile::ReadUsedRecord(int direction, const FileLock& lock) {
  lock.LockFile();
  const std::int64_t count = CountRecords();
  for (std::int64_t position = direction == Forward ? 1 : count; position >= 1 && position <= count;
       position += direction) {
    Read(position);
    if (!HoldsEmptySlot()) return StatusOk;
  }
  return StatusNoRecord;
}

Status RecordFile::Append(const FileLock& lock) {
  // Saved before the search below, which reads other records into the same buffer.
  const std::string image = Image();
  const bool any_used = ReadUsedRecord(Backward, lock) == StatusOk;
  // With five slots of which 4 and 5 are empty, the search stops at 3 and the new record goes to
  // 4.
  Write(any_used ? state_.CurrentPosition + 1 : 1, image, lock);
  return StatusOk;
}

Status RecordFile::Rewrite(std::string_view image, const FileLock& lock) {
  // Position 0, as after OpCreate or Rewind, means that there is no record to rewrite.
  if (state_.CurrentPosition < 1) return StatusNoRecord;
  const Status status = CheckRecordUnchanged(lock);
  if (status == StatusOk) Write(state_.CurrentPosition, image, lock);
  return status;
}

Status RecordFile::CheckRecordUnchanged(const FileLock& lock) {
  if (!run_.NetworkFlag) return StatusOk;
  lock.LockFile();
  Read(state_.CurrentPosition);
  return Image() == state_.LastImage ? StatusOk : StatusRecordChanged;
}

void RecordFile::Read(std::int64_t position) {
  // Records count from 1 and bytes from 0: record 3 of 256 bytes begins at byte 512.
  File().Read((position - 1) * std::ssize(buffer_), buffer_);
  state_.CurrentPosition = position;
}

void RecordFile::Write(std::int64_t position, std::string_view image, const FileLock& lock) {
  lock.UnlockFile();
  Field{buffer_} = image;
  File().Write((position - 1) * std::ssize(buffer_), buffer_);
  state_.CurrentPosition = position;
}

// The division drops an incomplete record at the end.
std::int64_t RecordFile::CountRecords() const { return File().SizeBytes() / std::ssize(buffer_); }

RandomFile& RecordFile::File() const {
  if (!IsOpen()) throw RunTimeError{ErrorFileNotOpen};
  return *file_;
}

std::string RecordFile::Path() const { return Join(run_.block.DataPath, name_); }

}  // namespace checkbook
