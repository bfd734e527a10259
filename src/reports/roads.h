#pragma once

#include <string_view>

#include "frame/program_run.h"

// Where a report goes when it is done. An empty program name stands for ReturnProgram.

namespace checkbook {

struct Road {
  std::string_view program;  // the one to start
  std::string_view run_parameter = "2";
  bool asks_again = false;  // KVOROPTS becomes NextProgram, to ask for another run
  bool marker = false;      // ReportParameters goes back with the ReportMarker in front
  bool clean_up = false;    // the run leaves neither parameters nor state behind
};

struct Roads {
  std::string_view caller;  // NextProgram, unless the road asks again
  Road terminated;
  Road printer;
  Road screen;
};

// The roads of a report that is one step of the caller's work: `step` tells the caller which.
constexpr Roads BackToCaller(std::string_view caller, std::string_view step) {
  return {.caller = caller,
          .terminated = {.run_parameter = step},
          .printer = {.program = caller, .run_parameter = step},
          .screen = {.program = "KVODISPL", .run_parameter = step}};
}

// Prepares the block as the road says, and starts its program.
[[noreturn]] void TakeRoad(ProgramRun& run, const Road& road);

}  // namespace checkbook
