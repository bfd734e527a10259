/*
 * Compares a file's owner with the effective user, and looks user names up in the system's user
 * database.
 */
#include "suite/system/file_owner.h"

#include <pwd.h>
#include <unistd.h>

#include <array>

namespace checkbook {

bool IsOwnedByUserOrRoot(const struct stat& facts) {
  return facts.st_uid == 0 || facts.st_uid == geteuid();
}

std::string UserName(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  // An unknown user also returns 0, but with `found` null.
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return entry.pw_name;
  }
  return "user " + std::to_string(user);
}

}  // namespace checkbook
