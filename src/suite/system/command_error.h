#pragma once

#include <stdexcept>

namespace checkbook {

// A failure outside any program's screen. Its text is one line of UTF-8 for standard error.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace checkbook
