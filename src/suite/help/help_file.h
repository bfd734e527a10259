#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace checkbook {

inline constexpr int HelpTextWidth = 70;

// In code page 437, with no line wider than HelpTextWidth.
struct HelpTopic {
  std::string hint;
  std::vector<std::string> lines;
};

// The contents of a help file; runtime/help.h describes the format.
struct HelpFile {
  HelpTopic program;
  std::map<int, HelpTopic> fields;
};

// Nothing for a file that cannot be read.
std::optional<HelpFile> ReadHelpFile(const std::filesystem::path& path);

}  // namespace checkbook
