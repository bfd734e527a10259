#pragma once

#include <sys/stat.h>

#include <string>

// Who may change a file or folder, for the few that decide what a user's own programs run, or where
// they write: as sshd and cron do for their own files, only root and the user are trusted.

namespace checkbook {

// Whether root or the user who runs this program owns it.
bool IsOwnedByUserOrRoot(const struct stat& facts);

// Whether others than its owner may write it.
inline bool IsWritableByOthers(const struct stat& facts) {
  return (facts.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The name of a user, or "user 5002" when the user has none.
std::string UserName(uid_t user);

}  // namespace checkbook
