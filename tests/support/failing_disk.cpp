/*
 * Puts its own definitions of the C functions that change files in front of the C library's, and
 * lets the one registered disk decide whether each change goes on to the kernel. A wrapper asks
 * Refuses, which turns the path or descriptor into a place, counts the change if that place lies
 * in the folder, and strikes or lets it pass. The wrappers find the disk through a global pointer
 * that the constructor sets and the destructor clears; without a disk they pass the calls on,
 * apart from the syncs, which then do nothing.
 */
#include "support/failing_disk.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "support/child_process.h"

namespace checkbook {
namespace {

std::atomic<FailingDisk*> active_disk = nullptr;

constexpr std::string_view DeletedMark = " (deleted)";

}  // namespace

// The folder must exist, or canonical throws. Joining an empty name leaves a slash at the end, so
// that /tmp/a does not also match /tmp/ab.
FailingDisk::FailingDisk(const std::string& folder, int n, Fault fault, int system_error)
    : folder_{std::filesystem::canonical(folder) / ""},
      n_{n},
      fault_{fault},
      system_error_{system_error} {
  active_disk = this;
}

FailingDisk::~FailingDisk() { active_disk = nullptr; }

bool FailingDisk::Run(const std::string& folder, int n, Fault fault,
                      const std::function<void()>& work) {
  const auto run = [&] {
    const FailingDisk disk{folder, n, fault};
    work();
    return disk.HasStruck();
  };
  if (fault != KillProcess) return run();
  // A kill can only be seen from outside, so the child's outcome stands in for HasStruck. A
  // failure is raised, or a loop over n would take it for work that ran to its end.
  const ChildProcess::Outcome outcome = ChildProcess{run}.Wait();
  if (outcome == ChildProcess::Failed) throw std::runtime_error{"the work failed by itself"};
  return outcome == ChildProcess::Killed;
}

bool FailingDisk::Refuses(const char* path) {
  FailingDisk* const disk = active_disk;
  if (disk == nullptr) return false;
  std::error_code no_file;
  // weakly_canonical also takes a path whose last parts do not exist, such as the new name of a
  // link. The added slash lets the folder itself match.
  const std::string place = std::filesystem::weakly_canonical(path, no_file) / "";
  if (!place.starts_with(disk->folder_)) return false;

  // The atomic increment gives each change a number of its own across threads. With n = 3, changes
  // 1 and 2 pass and 3 is refused; 4 passes for FailOnce but not for FailForGood.
  const int change = ++disk->changes_;
  if (change < disk->n_ || (change > disk->n_ && disk->fault_ == FailOnce)) return false;
  // The change has not been made yet, and SIGKILL leaves the process no chance to unwind or flush
  // anything.
  if (disk->fault_ == KillProcess) kill(getpid(), SIGKILL);
  errno = disk->system_error_;
  return true;
}

// A file without a name, or one deleted since it was opened, lies where its name would be.
bool FailingDisk::Refuses(int descriptor) {
  if (active_disk == nullptr) return false;
  std::error_code no_file;
  std::string path =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), no_file);
  if (!path.starts_with('/')) return false;  // a pipe or a socket
  if (path.ends_with(DeletedMark)) path.resize(path.size() - DeletedMark.size());
  return Refuses(path.c_str());
}

namespace {

template <typename File, typename... Arguments>
long CallUnlessRefused(File file, long system_call, Arguments... arguments) {
  // Goes to the kernel by number, because calling the C function by its name would end up in the
  // wrapper again.
  return FailingDisk::Refuses(file) ? -1 : syscall(system_call, arguments...);
}

// The name `path` in the folder open as `folder`, which may be the current one.
std::string PathAt(int folder, const char* path) {
  if (folder == AT_FDCWD || path[0] == '/') return path;
  std::error_code no_folder;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder), no_folder) / path;
}

}  // namespace

// Defined in the test program, these take the place of the C library's for the libraries too.
extern "C" {

ssize_t write(int file, const void* bytes, size_t count) {
  return CallUnlessRefused(file, SYS_write, file, bytes, count);
}

ssize_t pwrite(int file, const void* bytes, size_t count, off_t offset) {
  return CallUnlessRefused(file, SYS_pwrite64, file, bytes, count, offset);
}

ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t offset) {
  return pwrite(file, bytes, count, offset);
}

// No test cuts the power, so none needs to wait for the disk.
int fsync(int file) { return FailingDisk::Refuses(file) ? -1 : 0; }

int fdatasync(int file) { return fsync(file); }

int ftruncate(int file, off_t size) noexcept {
  return static_cast<int>(CallUnlessRefused(file, SYS_ftruncate, file, size));
}

int ftruncate64(int file, off64_t size) noexcept { return ftruncate(file, size); }

int unlinkat(int folder, const char* path, int flags) noexcept {
  return FailingDisk::Refuses(PathAt(folder, path).c_str())
             ? -1
             : static_cast<int>(syscall(SYS_unlinkat, folder, path, flags));
}

int unlink(const char* path) noexcept { return unlinkat(AT_FDCWD, path, 0); }

// Only the new name counts, since that is where the folder changes.
int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) noexcept {
  return FailingDisk::Refuses(PathAt(to_folder, to).c_str())
             ? -1
             : static_cast<int>(syscall(SYS_linkat, from_folder, from, to_folder, to, flags));
}

int link(const char* from, const char* to) noexcept {
  return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int rename(const char* from, const char* to) noexcept {
  // renameat is not among the functions replaced here, so the change is counted once.
  return FailingDisk::Refuses(to) ? -1 : renameat(AT_FDCWD, from, AT_FDCWD, to);
}

}  // extern "C"

}  // namespace checkbook
