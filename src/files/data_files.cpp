/*
 * Reads bank accounts by key, and makes or deletes work files with the help of the file
 * dictionary. Creation has a fixed order: close the file if it is open, build the create block,
 * then create. The block lies in the run and is shared by all files, so it must be filled directly
 * before the create that uses it.
 */
#include "files/data_files.h"

#include "files/dictionary.h"
#include "frame/text.h"

namespace checkbook {

Status DataFiles::CallItemWorkFile(FileOperation op) {
  if (op != OpCreate) return item_work.Access(op);
  CreateFile(item_work, item_work.DictionaryName());
  return StatusOk;
}

Status DataFiles::ReadBankAccount(std::string_view account) {
  // The key is built in a separate record because `account` may be a view into the very buffer
  // that the next assignment overwrites.
  BankControlRecord wanted;
  wanted.BankGlAccount() = account;
  control.Record() = wanted;
  return CallBankControlFile(OpGetEqual);
}

void DataFiles::BuildIndexCreateBlock(std::string_view entry_name) {
  dictionary.Record().DictFileName() = entry_name;
  if (dictionary.Access(OpGetEqual) != StatusOk) throw RunTimeError{ErrorIndexDefinition};
  gateway.Run().block.IndexCreateBlock = CreateBlockOf(dictionary.Record());
}

void DataFiles::CreateFile(KeyedFile& file, std::string_view entry_name) {
  if (file.IsOpen()) file.Access(OpClose);
  BuildIndexCreateBlock(entry_name);
  RequireWritten(file.Access(OpCreate), ErrorWorkFile);
}

void DataFiles::DeleteWorkFile(const KeyedFile& file) const {
  if (!file.IsInUse()) return;
  const ProgramRun& run = gateway.Run();
  for (const char* extension : {".DAT", ".IDX"}) {
    run.runtime.dos.DeleteFile(Join(run.block.WorkPath, file.FileName(), extension));
  }
}

void ApplyOpToFiles(FileOperation operation, std::initializer_list<KeyedFile*> files) {
  for (KeyedFile* file : files) file->Access(operation);
}

}  // namespace checkbook
