#include "support/programs.h"

#include <map>

#include "programs/clearing/clearing.h"

namespace checkbook {

ProgramEntry FindProgram(std::string_view name) {
  static const std::map<std::string_view, ProgramEntry> programs = {
      // One line for each executable.
      {"CLEARING", RunProgram<Clearing>},
  };
  const auto found = programs.find(name);
  return found != programs.end() ? found->second : nullptr;
}

}  // namespace checkbook
