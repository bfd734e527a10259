#pragma once

#include "suite/records/file_pair.h"

namespace checkbook {

// See RecordManager::ReplaceFile. Both have the same create block, so the target keeps its index
// file, and the one rename of the data file is the whole change.
bool ReplaceFilePair(const FilePair& target, const FilePair& source, const FileStamp& stamp);

}  // namespace checkbook
