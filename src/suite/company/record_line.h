#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "suite/records/file_catalog.h"

namespace checkbook {

// No line of more bytes can be a record of the file, so a reader may stop one byte later.
inline std::size_t MaxLineBytes(const CatalogEntry& file) { return 4 * file.record_length; }

// The record that a line of UTF-8 stands for: code page 437, filled with blanks. Raises
// CommandError with what is wrong with the line. One that is not `ended` by a line end may have
// been cut off.
std::string RecordOfLine(std::string_view line, bool ended, const CatalogEntry& file);

}  // namespace checkbook
