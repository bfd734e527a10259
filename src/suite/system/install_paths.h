#pragma once

#include <filesystem>

namespace checkbook {

inline std::filesystem::path OwnExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe");
}

// The folder of the running executable, where the other programs lie too.
inline std::filesystem::path ProgramFolder() { return OwnExecutable().parent_path(); }

// Holds the folders "help" and "sample".
inline std::filesystem::path ShareFolder() {
  return ProgramFolder().parent_path() / "share" / "checkbook";
}

}  // namespace checkbook
