#pragma once

#include <string_view>

#include "runtime/interface.h"

namespace checkbook {

// The start of the next program is the host's business, once the running one has unwound. The
// program only asks beforehand, while it can still show an error window.
class Launcher : public Interface {
 public:
  virtual bool CanStart(std::string_view program) const = 0;
};

}  // namespace checkbook
