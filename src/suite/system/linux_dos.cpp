/*
 * Carries out DOS-style requests with Linux calls. Random files are opened through
 * PlainRandomFile, which raises RunTimeError on failure, and their paths are remembered so that
 * FlushDisk can sync them later. Deletion and the handle count report failure by result codes
 * instead.
 */
#include "suite/system/linux_dos.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "suite/system/descriptor.h"
#include "suite/system/output_files.h"

namespace checkbook {
namespace {

class PlainRandomFile final : public RandomFile {
 public:
  explicit PlainRandomFile(const std::string& path)
      : file_{Descriptor::OpenShared(path, O_RDWR)} {}  // ZQTRANS.DAT, for all stations

  std::int64_t SizeBytes() const override { return Checked(lseek(file_.Number(), 0, SEEK_END)); }

  void Read(std::int64_t offset, std::span<char> bytes) override {
    const std::int64_t count = Checked(pread(file_.Number(), bytes.data(), bytes.size(), offset));
    // A short read means that the file ends too early: 100 bytes wanted where 60 are left is
    // damage.
    if (count != std::ssize(bytes)) throw RunTimeError{ErrorFileDamaged};
  }

  void Write(std::int64_t offset, std::span<const char> bytes) override {
    // WriteAll takes no offset, so the position is set first; pread above neither uses nor moves
    // it.
    Checked(lseek(file_.Number(), offset, SEEK_SET));
    file_.WriteAll({bytes.data(), bytes.size()});
  }

 private:
  static std::int64_t Checked(std::int64_t result) {
    if (result < 0) throw RunTimeError{ErrorNumberOf(errno)};
    return result;
  }

  Descriptor file_;
};

}  // namespace

// The limit is only ever raised: it is far above any count here on most machines.
HandleCountResult LinuxDos::SetFileHandleCount(int count) {
  if (count != RestoreHandleCount && (count < 20 || count > 255)) return HandleCountOutOfRange;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return HandleCountUnsupported;

  if (count == RestoreHandleCount) {
    if (!saved_handle_limit_) return HandleCountNothingSaved;
    limit.rlim_cur = *saved_handle_limit_;
  } else {
    // Only the soft limit is saved and changed. A count above the hard limit makes setrlimit fail.
    saved_handle_limit_ = limit.rlim_cur;
    limit.rlim_cur = std::max(limit.rlim_cur, static_cast<rlim_t>(count));
  }
  return setrlimit(RLIMIT_NOFILE, &limit) == 0 ? HandleCountSet : HandleCountUnsupported;
}

std::optional<int> LinuxDos::AllocateFileNumber(FileNumbers& table) {
  // The search starts at 1, so number 0 is never given out: with 1 taken and 2 free, the result is
  // 2.
  auto* const free = std::find(table.begin() + 1, table.end(), false);
  if (free == table.end()) return std::nullopt;
  *free = true;
  return static_cast<int>(free - table.begin());
}

DosResult LinuxDos::DeleteFile(const std::string& path) {
  // Whoever has a keyed file open holds a shared lock on its index file.
  std::filesystem::path name{path};
  const bool keyed = name.extension() == ".DAT" || name.extension() == ".IDX";
  // Without O_CREAT a missing index is not made, and the deletion goes on without a lock. `index`
  // lives until the return, so the lock is held while the file is removed.
  const Descriptor index =
      keyed ? Descriptor::TryOpen(name.replace_extension(".IDX"), O_RDWR) : Descriptor{};
  if (index.IsOpen() && !index.Lock(LockKind::Exclusive)) return DosAccessDenied;

  if (RemoveFile(path) == 0) return DosOk;
  // ENOENT stands for a missing file and a missing folder alike, so the folder is looked up to
  // tell them apart. A bare name counts as being in a folder.
  if (errno != ENOENT && errno != ENOTDIR) return DosAccessDenied;
  std::error_code ignored;
  const bool in_a_folder = !name.has_parent_path() || is_directory(name.parent_path(), ignored);
  return in_a_folder ? DosFileNotFound : DosPathNotFound;
}

void LinuxDos::FlushDisk() {
  // Syncing works on the file, not on the descriptor that wrote it, so a fresh read-only one will
  // do.
  for (const std::string& path : random_files_) Descriptor::Open(path, O_RDONLY).Sync();
}

std::unique_ptr<RandomFile> LinuxDos::OpenRandomFile(const std::string& path) {
  auto file = std::make_unique<PlainRandomFile>(path);
  // Reached only when the open succeeded, so a path that failed is not remembered.
  random_files_.insert(path);
  return file;
}

std::unique_ptr<OutputFile> LinuxDos::OpenOutputFile(const std::string& path) {
  if (path == PrinterDevice)
    return BeginPrintJob(data_path_ + "printer/", print_command_, print_refusal_);
  return CreateReportFile(path);
}

std::int64_t LinuxDos::FreeMemoryBytes() const {
  return sysconf(_SC_AVPHYS_PAGES) * sysconf(_SC_PAGESIZE);
}

}  // namespace checkbook
