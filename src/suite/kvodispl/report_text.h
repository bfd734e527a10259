#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "suite/system/descriptor.h"

namespace checkbook {

// The lines of a report file, counted from 0. The file is read only as far as it is asked for, and
// only where its lines begin is kept. Failures are RunTimeErrors; so is a symbolic link on the way
// to the file, which would show the user somebody else's text for the report.
class ReportText {
 public:
  explicit ReportText(const std::string& path);

  // The number of lines, or `limit` if there are more.
  int CountUpTo(int limit);

  // A line that has been counted, without its line end.
  std::string Line(int number);

  // The longest line counted so far, without trailing blanks.
  int Width() const { return width_; }

 private:
  bool ReadLine(std::string& line);

  Descriptor opened_;                      // through no link
  std::ifstream file_;                     // the same file, through its descriptor
  std::vector<std::streamoff> starts_{0};  // of the counted lines, and of the one after them
  int width_ = 0;
};

}  // namespace checkbook
