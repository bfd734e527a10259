#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "files/data_file.h"
#include "files/station_file.h"

namespace checkbook {

// What a posting says when the files that its list was made from have been written since: it has
// posted none of it, and has the list made again unless the user leaves with Esc.
inline constexpr std::string_view ChangedSinceListed =
    "Items changed since the list: nothing was posted.  Press <Enter> to list again.";

// What a take-in of payables and receivables says when a bank account was set up or removed since
// its list, so that a delivery would no longer go where the list said.
inline constexpr std::string_view AccountsChangedSinceListed =
    "Bank accounts changed: nothing was posted.  Press <Enter> to list again.";

// A posting's hold on its files: between LockPostingFiles and ReleasePostingFiles no other station
// writes, and the posting's writes are one storage transaction. Never wait for a key meanwhile.
//
// When an error ends this object before the release, the finished units of work are kept and the
// files are unlocked, so nobody waits for the error window. The workstation record stays busy.
class PostingLock {
 public:
  // The files and the station's record must be open.
  PostingLock(Gateway& gateway, StationFile& station, std::initializer_list<KeyedFile*> files)
      : gateway_{gateway}, run_{gateway.Run()}, station_{station}, files_{files} {}
  PostingLock(const PostingLock&) = delete;
  PostingLock& operator=(const PostingLock&) = delete;
  ~PostingLock();

  // Raises ErrorNetworkLock when another station keeps one of the files for about a minute, and
  // ErrorFileSlot when the station's record cannot be marked busy.
  void LockPostingFiles();

  // Marks the record idle, commits and unlocks.
  void ReleasePostingFiles();

 private:
  void ApplyOpToPostingFiles(FileOperation operation);
  void Unlock() noexcept;

  Gateway& gateway_;
  ProgramRun& run_;
  StationFile& station_;
  std::vector<KeyedFile*> files_;
};

}  // namespace checkbook
