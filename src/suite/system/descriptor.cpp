#include "suite/system/descriptor.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

#include "suite/system/retry.h"

namespace checkbook {

ErrorNumber ErrorNumberOf(int system_error) {
  switch (system_error) {
    case ENOENT: return ErrorFileNotFound;
    case ENOTDIR: return ErrorPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case ENXIO: return ErrorAccessDenied;
    default: return ErrorDeviceIo;
  }
}

namespace {

long OpenAt2(const std::string& path, int flags) {
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  open_how how{.flags = static_cast<std::uint64_t>(flags),
               .mode = creates ? NewFileModes : 0U,
               .resolve = RESOLVE_NO_SYMLINKS};
  return syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
}

// An older kernel lacks openat2 (ENOSYS), and the seccomp filter of many a container refuses it
// (EPERM), which would make every file of the company "access denied". Asked of the root folder,
// it fails for no other reason. The answer holds for the whole life of the process.
bool KernelRefusesLinksOnTheWay() {
  const long number = OpenAt2("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (number < 0) return false;
  close(static_cast<int>(number));
  return true;
}

// A link in place of the name fails with ELOOP, as with openat2. Opened only as a place (O_PATH),
// a link would be opened itself, and is not a folder.
int OpenInFolder(int folder, const std::string& name, int flags) {
  const int file = openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, NewFileModes);
  struct stat facts {};
  if (file < 0 && errno == ENOTDIR &&
      fstatat(folder, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(facts.st_mode)) {
    errno = ELOOP;
  }
  return file;
}

// Without openat2 the path is walked a folder at a time, each opened without following a link. A
// link in place of a folder then fails as it would with openat2.
int OpenFolderByFolder(const std::string& path, int flags) {
  std::string_view rest{path};
  int folder = AT_FDCWD;
  if (rest.starts_with('/')) {
    folder = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
  }
  const auto step = [&folder](int next) {
    const int error = errno;
    if (folder != AT_FDCWD) close(folder);
    folder = next;
    errno = error;
  };
  for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
       slash = rest.find('/')) {
    const std::string part{rest.substr(0, slash)};
    rest.remove_prefix(slash + 1);
    if (part.empty()) continue;
    const int next = OpenInFolder(folder, part, O_PATH | O_DIRECTORY);
    step(next);
    if (next < 0) return -1;
  }
  const int file = OpenInFolder(folder, rest.empty() ? "." : std::string{rest}, flags);
  step(file);
  return file;
}

// Refuses a symbolic link anywhere on the way, not only in place of the file: one planted in place
// of a station's folder would aim the write just as well.
int OpenWithoutLinks(const std::string& path, int flags) {
  flags |= O_CLOEXEC;
  static const bool refuses_on_the_way = KernelRefusesLinksOnTheWay();
  if (refuses_on_the_way) return static_cast<int>(OpenAt2(path, flags));
  return OpenFolderByFolder(path, flags);
}

// The file's name when it is the link; the path up to and including the link when that is a folder
// on the way, since a name alone would be of a file that does not exist.
std::string RefusedLink(const std::string& path) {
  const std::filesystem::path whole{path};
  std::filesystem::path part;
  for (const std::filesystem::path& component : whole) {
    part /= component;
    std::error_code vanished;
    if (part != whole && std::filesystem::is_symlink(part, vanished)) return part.string();
  }
  return whole.filename().string();
}

// Somebody else put the link or FIFO there, so the user is told which file it is.
[[noreturn]] void RaiseWhyNotOpened(const std::string& path) {
  if (errno == ELOOP) throw RunTimeError{ErrorAccessDenied, RefusedLink(path)};
  if (errno == ENXIO) {
    throw RunTimeError{ErrorAccessDenied, std::filesystem::path{path}.filename().string()};
  }
  throw RunTimeError{ErrorNumberOf(errno)};
}

// Without a final "/", since that would make the folder its own parent.
std::filesystem::path NameOf(const std::string& path) {
  std::string_view name{path};
  while (name.size() > 1 && name.ends_with('/')) name.remove_suffix(1);
  return name;
}

std::string ParentOf(const std::filesystem::path& name) {
  return name.has_parent_path() ? name.parent_path().string() : ".";
}

// Gives what was just made in `folder` the group's part of `modes`, which the umask may have taken
// away, when the group may write the folder. False, with `errno`, when that fails.
bool ShareAsFolder(const Descriptor& made, const Descriptor& folder, mode_t modes) {
  struct stat facts {};
  if (fstat(folder.Number(), &facts) != 0) return false;
  if ((facts.st_mode & S_IWGRP) == 0) return true;
  return fstat(made.Number(), &facts) == 0 &&
         fchmod(made.Number(), (facts.st_mode & 07777) | (modes & S_IRWXG)) == 0;
}

}  // namespace

Descriptor::~Descriptor() {
  if (IsOpen()) close(number_);
}

Descriptor Descriptor::TryOpen(const std::string& path, int flags) {
  // Without waiting: a FIFO would not open until somebody came to its other end. Opened only as a
  // place, nothing is opened at all, and openat2 takes no other flags.
  const bool as_place = (flags & O_PATH) != 0;
  Descriptor file{OpenWithoutLinks(path, as_place ? flags : flags | O_NONBLOCK)};
  struct stat facts {};
  if (!file.IsOpen() || fstat(file.number_, &facts) != 0) return Descriptor{};
  if (!S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode)) {
    errno = ENXIO;
    return Descriptor{};
  }
  if (!as_place && (flags & O_NONBLOCK) == 0)
    fcntl(file.number_, F_SETFL, fcntl(file.number_, F_GETFL) & ~O_NONBLOCK);
  return file;
}

Descriptor Descriptor::Open(const std::string& path, int flags) {
  Descriptor file = TryOpen(path, flags);
  if (!file.IsOpen()) RaiseWhyNotOpened(path);
  return file;
}

Descriptor Descriptor::TryOpenShared(const std::string& path, int flags) {
  for (;;) {
    Descriptor made = TryOpen(path, flags | O_CREAT | O_EXCL);
    if (made.IsOpen()) {
      const Descriptor folder = TryOpen(ParentOf(NameOf(path)), O_PATH | O_DIRECTORY);
      if (folder.IsOpen() && ShareAsFolder(made, folder, NewFileModes)) return made;
      return Descriptor{};
    }
    if (errno != EEXIST || (flags & O_EXCL) != 0) return made;
    Descriptor found = TryOpen(path, flags);
    if (found.IsOpen() || errno != ENOENT) return found;  // else removed meanwhile, and made again
  }
}

Descriptor Descriptor::OpenShared(const std::string& path, int flags) {
  Descriptor file = TryOpenShared(path, flags);
  if (!file.IsOpen()) RaiseWhyNotOpened(path);
  return file;
}

std::string Descriptor::ReadAll(std::size_t most_bytes) const {
  std::string bytes;
  std::array<char, 1 << 14> piece{};
  while (bytes.size() < most_bytes) {
    const std::size_t wanted = std::min(piece.size(), most_bytes - bytes.size());
    const ssize_t count = pread(number_, piece.data(), wanted, std::ssize(bytes));
    if (count == 0) return bytes;
    if (count < 0 && errno != EINTR) throw RunTimeError{ErrorNumberOf(errno)};
    if (count > 0) bytes.append(piece.data(), static_cast<std::size_t>(count));
  }
  return bytes;
}

void Descriptor::WriteAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = write(number_, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) throw RunTimeError{ErrorNumberOf(errno)};
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void Descriptor::ChangeModes(mode_t kept, mode_t added) const {
  struct stat facts {};
  if (fstat(number_, &facts) != 0 || fchmod(number_, (facts.st_mode & kept) | added) != 0) {
    throw RunTimeError{ErrorNumberOf(errno)};
  }
}

void Descriptor::Sync() const {
  if (fsync(number_) != 0) throw RunTimeError{ErrorNumberOf(errno)};
}

bool Descriptor::Lock(LockKind kind, std::chrono::milliseconds patience) const {
  const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  return RetryFor(patience, [&] { return flock(number_, operation) == 0; });
}

void MakeSharedFolder(const std::string& path) {
  const std::filesystem::path name = NameOf(path);
  const Descriptor folder = Descriptor::TryOpen(ParentOf(name), O_PATH | O_DIRECTORY);
  if (!folder.IsOpen() || mkdirat(folder.Number(), name.filename().c_str(), NewFolderModes) != 0) {
    return;
  }
  const Descriptor made = Descriptor::TryOpen(name, O_RDONLY | O_DIRECTORY);
  if (made.IsOpen()) ShareAsFolder(made, folder, NewFolderModes);
}

int RemoveFile(const std::string& path) {
  const std::filesystem::path name{path};
  const Descriptor parent{OpenWithoutLinks(ParentOf(name), O_RDONLY | O_DIRECTORY)};
  if (!parent.IsOpen()) return -1;
  return unlinkat(parent.Number(), name.filename().c_str(), 0);
}

}  // namespace checkbook
