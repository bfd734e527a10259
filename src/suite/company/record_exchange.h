#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// Data files as UTF-8 text, one record to a line: how the other modules deliver and collect their
// data. The records pass through a temporary file, so that neither memory grows with them nor does
// a slow stream keep the stations waiting. Failures are CommandErrors; `data_path` ends in "/".

namespace checkbook {

enum class LoadMode : std::uint8_t { Add, Replace };

// All or nothing. A short line is filled with blanks, and an empty one passed over.
void LoadRecords(const std::string& data_path, std::string_view file_name, std::istream& lines,
                 LoadMode mode);

// The file as it is at one moment, at full width and in the order of key 0.
void DumpRecords(const std::string& data_path, std::string_view file_name, std::ostream& lines);

}  // namespace checkbook
