#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace checkbook {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& errors;
};

// The `checkbook` command, given the words after its name. A failure is one line on `errors`.
// Returns the exit status.
int RunCheckbookCommand(std::span<const std::string> words, const Streams& streams);

}  // namespace checkbook
