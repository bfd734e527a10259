#include "support/programs.h"

#include <map>

namespace checkbook {

ProgramEntry FindProgram(std::string_view name) {
  static const std::map<std::string_view, ProgramEntry> programs = {
      // One line for each executable.
  };
  const auto found = programs.find(name);
  return found != programs.end() ? found->second : nullptr;
}

}  // namespace checkbook
