/*
 * Gives tests a scratch folder that lives as long as its object, and small helpers that read,
 * write and inspect files by path.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace checkbook {

// In memory where the machine allows, since the record manager syncs every write.
TemporaryFolder::TemporaryFolder() {
  for (const std::string& parent :
       {std::string{"/dev/shm"}, std::filesystem::temp_directory_path().string()}) {
    path_ = parent + "/checkbook-XXXXXX";
    if (mkdtemp(path_.data()) == nullptr) continue;
    // The slash is added only now, because mkdtemp needs the six X at the very end of the path,
    // where it replaces them in place.
    path_ += '/';
    return;
  }
  throw std::runtime_error{"no temporary folder"};
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code, remove_all does not throw out of the destructor when it fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ostringstream contents;
  contents << std::ifstream{path, std::ios::binary}.rdbuf();
  return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream{path, std::ios::binary} << contents;
}

std::string ModesOf(const std::string& path) {
  std::ostringstream modes;
  modes << std::oct << static_cast<unsigned>(std::filesystem::symlink_status(path).permissions());
  return modes.str();
}

}  // namespace checkbook
