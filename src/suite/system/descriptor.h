#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/error.h"

namespace checkbook {

// The run-time error that an `errno` stands for.
ErrorNumber ErrorNumberOf(int system_error);

enum class LockKind : std::uint8_t { Shared, Exclusive };

// What a file or folder of a company is made with, less the umask. Its group may share the books,
// as the umask allows, or as MakeSharedFolder says, but others may never write them: they could
// swap or change any of them.
inline constexpr mode_t NewFileModes = 0664;
inline constexpr mode_t NewFolderModes = 0775;

// An open file of the operating system. It is closed, and so unlocked, with this object or with
// the process, and no program started later inherits it.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_{number} {}
  Descriptor(Descriptor&& other) noexcept : number_{std::exchange(other.number_, -1)} {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  // `flags` are those of open(2). On failure the result is not open, and `errno` says why. A
  // symbolic link in the path, in place of the file or of a folder on the way to it, is refused
  // with ELOOP, whatever `flags` say: whoever may write a folder of the company could otherwise aim
  // our writes at a file of the user's own. Hence a company is reached by its real path. Anything
  // but a plain file or a folder, such as a FIFO that would never open, is refused with ENXIO. A
  // file that it makes has NewFileModes.
  static Descriptor TryOpen(const std::string& path, int flags);

  // This and the other routines that return nothing raise a RunTimeError on failure. One for a
  // link or FIFO names it: by the file's name, or by the path up to the link in place of a folder.
  static Descriptor Open(const std::string& path, int flags);

  // As TryOpen and Open with O_CREAT, which `flags` leave out, for a file that a station makes
  // for all stations: see MakeSharedFolder. With O_EXCL, a file that is there is refused.
  static Descriptor TryOpenShared(const std::string& path, int flags);
  static Descriptor OpenShared(const std::string& path, int flags);

  bool IsOpen() const { return number_ >= 0; }
  int Number() const { return number_; }

  // From the start of the file, to its end or to `most_bytes`, whichever comes first.
  std::string ReadAll(std::size_t most_bytes = SIZE_MAX) const;
  void WriteAll(std::string_view bytes) const;
  void Sync() const;

  // Keeps of the file's permissions those in `kept`, and adds `added`: so a umask, which made
  // them, may take away more, but never give more.
  void ChangeModes(mode_t kept, mode_t added = 0) const;

  // False when another open file still holds a lock against it after `patience`.
  bool Lock(LockKind kind, std::chrono::milliseconds patience = {}) const;

 private:
  int number_ = -1;
};

// Makes the folder, in its parent as that is reached through no link, unless it is there; one that
// cannot be made is left to whoever opens it. What a station makes for all stations, in "locks"
// and "stations", lets the group write it whenever the folder that it is made in does, whatever
// the umask: a member whose umask is 022 would otherwise lock the rest of the group out. Others
// never get write. Only what was made here is changed, as another user's could not be.
void MakeSharedFolder(const std::string& path);

// Removes the name `path`, as unlink(2) does and with its result, unless a symbolic link leads to
// its folder: then it fails with ELOOP, and the file that the link would reach stays.
int RemoveFile(const std::string& path);

}  // namespace checkbook
