#include "suite/records/file_pair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frame/text.h"
#include "suite/records/record_table.h"

namespace checkbook {
namespace {

Descriptor OpenLocked(const std::string& path, LockKind kind, std::chrono::milliseconds patience) {
  Descriptor file = Descriptor::Open(path, kind == LockKind::Shared ? O_RDONLY : O_RDWR);
  if (!file.Lock(kind, patience)) throw RunTimeError{ErrorFileBusy};
  return file;
}

CreateBlock ReadCreateBlock(const Descriptor& file) {
  CreateBlock block{};
  const ssize_t count = pread(file.Number(), block.data(), block.size(), 0);
  if (count < 0) throw RunTimeError{ErrorNumberOf(errno)};
  if (count != std::ssize(block) || lseek(file.Number(), 0, SEEK_END) != count) {
    throw RunTimeError{ErrorFileDamaged};
  }
  return block;
}

void RemoveIfThere(const std::string& path) {
  if (RemoveFile(path) != 0 && errno != ENOENT) throw RunTimeError{ErrorNumberOf(errno)};
}

}  // namespace

FilePair::FilePair(const std::string& folder_path, std::string_view name)
    : folder{folder_path + '.'},
      data{Join(folder_path, name, ".DAT")},
      journal{data + "-journal"},
      index{Join(folder_path, name, ".IDX")} {}

IndexFile::IndexFile(const FilePair& files, LockKind kind, std::chrono::milliseconds patience)
    : file_{OpenLocked(files.index, kind, patience)},
      layout_{ReadCreateBlock(file_), ErrorFileDamaged} {}

void MakeFilePair(const FilePair& files, const FileLayout& layout) {
  // Shared, since a station's work files may be left behind for the next member of its number.
  const Descriptor index = Descriptor::OpenShared(files.index, O_RDWR);
  if (!index.Lock(LockKind::Exclusive)) throw RunTimeError{ErrorAccessDenied};
  RemoveIfThere(files.data);
  RemoveIfThere(files.journal);

  // Cutting the file to nothing first would make some file systems flush it when it is closed.
  index.WriteAll(layout.Bytes());
  if (ftruncate(index.Number(), std::ssize(layout.Bytes())) != 0) {
    throw RunTimeError{ErrorNumberOf(errno)};
  }

  // A file that SQLite made could not be written by the owner's group, whatever the umask.
  Descriptor::OpenShared(files.data, O_WRONLY | O_EXCL);
  SqlConnection connection{files.data, {}};
  connection.ForgoRecovery();
  RecordTable::Create(connection, layout);
}

void MakeFitForCompany(const FilePair& files, const FileLayout& layout) {
  {
    SqlConnection connection{files.data, {}};
    connection.ForgoRecovery();
    RecordTable::IndexFurtherKeys(connection, layout);
  }
  for (const std::string& path : {files.data, files.index, files.folder}) {
    Descriptor::Open(path, O_RDONLY).Sync();
  }
}

}  // namespace checkbook
