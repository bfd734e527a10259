#pragma once

#include <string>
#include <vector>

#include "timed_command.h"

namespace checkbook {

// The size of company at which the targets are to be met.
inline constexpr int TargetEntries = 20'000;

struct Target {
  std::string name;
  double milliseconds;
  double mebibytes = 0;  // 0 for no limit
};

struct Figure {
  Target target;
  Milliseconds time;
  double peak_mebibytes;

  bool IsMet() const {
    return time.count() < target.milliseconds &&
           (target.mebibytes == 0 || peak_mebibytes < target.mebibytes);
  }
};

// Takes a company of that many entries, made in that folder, through a month. The figures come in
// the same order for every size.
std::vector<Figure> MeasureAll(const std::string& folder, int entries);

}  // namespace checkbook
