/*
 * Write opens a transaction at the first change and Rest commits it. A RunTimeError in between, or
 * a transaction that SQLite has ended by itself, leads to Spoil. Table raises the error stored
 * there from then on.
 */
#include "suite/records/work_file.h"

namespace checkbook {

WorkFile::WorkFile(FilePair files, std::chrono::milliseconds patience)
    : files_{std::move(files)},
      index_{files_, LockKind::Shared, patience},
      connection_{files_.data, patience},
      table_{connection_, "main", files_.data, index_.Layout()} {
  connection_.ForgoRecovery();
}

RecordTable& WorkFile::Table() {
  // A read can end the transaction too: it writes pages out to make room for others.
  if (writing_ && !connection_.InTransaction()) Spoil(ErrorDeviceIo);
  if (failure_ != ErrorNone) throw RunTimeError{failure_};
  return table_;
}

Status WorkFile::Write(const std::function<Status()>& write) {
  // Raises here, outside the try, so a spoiled file gets no new transaction.
  Table();
  try {
    if (!std::exchange(writing_, true)) connection_.Execute("BEGIN");
    return write();
  } catch (const RunTimeError& error) {
    Spoil(error.Number());
    throw;
  }
}

void WorkFile::Rest() noexcept {
  table_.Invalidate();
  if (!std::exchange(writing_, false)) return;
  if (!connection_.InTransaction()) return Spoil(ErrorDeviceIo);
  try {
    connection_.Execute("COMMIT");
  } catch (const RunTimeError& error) {
    Spoil(error.Number());
  }
}

void WorkFile::Close() {
  Rest();
  // Rest cannot throw, so this raises what its commit stored.
  Table();
}

void WorkFile::Spoil(ErrorNumber failure) noexcept {
  connection_.RollBack();
  writing_ = false;
  failure_ = failure;
  RemoveFile(files_.data);
}

}  // namespace checkbook
