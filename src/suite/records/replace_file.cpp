#include "suite/records/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "suite/records/record_table.h"

namespace checkbook {
namespace {

// Reading the file also undoes what a station that was killed left half written.
FileStamp StampOfClosed(const FilePair& files, const FileLayout& layout) {
  SqlConnection connection{files.data, {}};
  return RecordTable{connection, "main", files.data, layout}.Stamp();
}

}  // namespace

bool ReplaceFilePair(const FilePair& target, const FilePair& source, const FileStamp& stamp) {
  namespace fs = std::filesystem;
  try {
    // A station that opens the target from here on waits, and then finds the new file.
    const IndexFile target_index{target, LockKind::Exclusive, {}};
    const IndexFile source_index{source, LockKind::Exclusive, {}};
    if (StampOfClosed(target, target_index.Layout()) != stamp) return false;
    StampOfClosed(source, target_index.Layout());  // raises an error unless it fits the target

    // Through the copy's own descriptor, so that no link put in its place has its target changed.
    const Descriptor copy = Descriptor::Open(source.data, O_RDONLY);
    if (fchmod(copy.Number(), static_cast<mode_t>(fs::status(target.data).permissions())) != 0) {
      return false;
    }
    MakeFitForCompany(source, target_index.Layout());
    fs::remove(target.journal);
    const Descriptor folder = Descriptor::Open(target.folder, O_RDONLY);
    folder.Sync();  // or a power cut could bring a journal back beside the new file
    fs::rename(source.data, target.data);

    // The file is replaced whatever these two say, and the next commit syncs the folder again.
    fsync(folder.Number());
    RemoveFile(source.index);
    return true;
  } catch (const RunTimeError&) {
    return false;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

}  // namespace checkbook
