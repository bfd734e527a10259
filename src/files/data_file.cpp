/*
 * Passes file operations to the record manager through the run's one shared request. Access fills
 * it in, makes the call and takes the file's own state back out. For a file whose package is not
 * installed nothing is called: operations report success and stamps come back empty.
 */
#include "files/data_file.h"

#include "frame/text.h"

namespace checkbook {

Status KeyedFile::Access(FileOperation operation, int key_number) {
  FileRequest& request = gateway_.Run().request;
  request.FileOp = operation;
  request.FileKeyNumber = key_number;
  // Callers need no check of their own, but StatusOk here does not mean that a record was read:
  // the buffer stays as it was.
  if (!IsInUse()) return request.FileStatus = StatusOk;

  request.FileName = FileName();
  request.FileStateWord = state_word_;
  request.FileHandle = handle_;
  const Status status = gateway_.CallRecordManager(Buffer());
  // Another file's call overwrites the request, so each file keeps these two between its own
  // calls.
  state_word_ = request.FileStateWord;
  handle_ = request.FileHandle;

  // The notice goes into the record buffer itself, whatever the reason the read failed.
  if (operation == OpGetEqual && status != StatusOk && access_.notice_width > 0) {
    CurrentRecord().Part(access_.notice_position, access_.notice_width) = "*** Not in file ***";
  }
  return status;
}

std::string KeyedFile::FileName() const {
  if (!access_.name.ends_with('?')) return std::string{access_.name};
  return Join(access_.name.substr(0, access_.name.size() - 1),
              gateway_.Run().block.SystemSettings.CompanyCode());
}

FileStamp KeyedFile::Stamp() const {
  return IsInUse() ? gateway_.Run().runtime.records.StampOf(FileName()) : FileStamp{};
}

FileStamp KeyedFile::StampOfAccount(std::string_view account) const {
  return IsInUse() ? gateway_.Run().runtime.records.StampOfAccount(FileName(), account)
                   : FileStamp{};
}

std::int64_t KeyedFile::NewestSerial() const {
  return IsInUse() ? gateway_.Run().runtime.records.NewestSerialOf(FileName()) : 0;
}

FileStamp StampOfAccount(std::initializer_list<const KeyedFile*> files, std::string_view account) {
  FileStamp stamp;
  // A file that is not in use adds an empty stamp.
  for (const KeyedFile* file : files) stamp += file->StampOfAccount(account);
  return stamp;
}

bool KeyedFile::IsInUse() const {
  const HandOverBlock& block = gateway_.Run().block;
  switch (access_.guard) {
    case Guard::Checkbook: return WholeNumber(block.SystemSettings.CheckbookInstalled()) != 0;
    case Guard::GeneralLedger: return block.GLInstalled;
    case Guard::None: break;
  }
  return true;
}

}  // namespace checkbook
