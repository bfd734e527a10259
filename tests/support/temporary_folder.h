#pragma once

#include <string>

namespace checkbook {

// A new folder, removed with everything in it when this object ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }  // ends in "/"

 private:
  std::string path_;
};

// Empty for a file that does not exist.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);

// The permissions of a file or folder, not of one that a link leads to, in octal: "2775".
std::string ModesOf(const std::string& path);

}  // namespace checkbook
