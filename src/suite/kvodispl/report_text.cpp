/*
 * Finds the lines of a report by remembering where they start: CountUpTo extends that list, and
 * Line seeks back to an entry in it.
 */
#include "suite/kvodispl/report_text.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "frame/text.h"
#include "suite/system/descriptor.h"

namespace checkbook {

// The stream's path needs the descriptor's number, so opened_ must stay declared before file_.
ReportText::ReportText(const std::string& path)
    : opened_{Descriptor::Open(path, O_RDONLY)},
      file_{Join("/proc/self/fd/", std::to_string(opened_.Number())), std::ios::binary} {
  if (!file_) throw RunTimeError{ErrorNumberOf(errno)};
}

int ReportText::CountUpTo(int limit) {
  const auto counted = [this] { return static_cast<int>(starts_.size()) - 1; };
  file_.seekg(starts_.back());
  for (std::string line; counted() < limit && ReadLine(line);) {
    // The 1 is for the line end: ten characters from 0 put the next start at 11.
    starts_.push_back(starts_.back() + Length(line) + 1);
    width_ = std::max(width_, Length(TrimRight(line)));
  }
  return std::min(counted(), limit);
}

std::string ReportText::Line(int number) {
  file_.seekg(starts_.at(static_cast<std::size_t>(number)));
  std::string line;
  ReadLine(line);
  return line;
}

bool ReportText::ReadLine(std::string& line) {
  const bool found = !std::getline(file_, line).fail();
  if (file_.bad()) throw RunTimeError{ErrorDeviceIo};
  // Without this, a read that met the end would make later ones fail.
  file_.clear();
  return found;
}

}  // namespace checkbook
