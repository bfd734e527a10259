#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "suite/records/file_layout.h"
#include "suite/system/descriptor.h"

namespace checkbook {

// The two files that make up a keyed file.
struct FilePair {
  FilePair(const std::string& folder_path, std::string_view name);

  std::string folder;
  std::string data;     // NAME.DAT, the database; while it is in use only SQLite may open it
  std::string journal;  // SQLite's, while it writes or after it was stopped
  std::string index;    // NAME.IDX, the create block
};

// An index file, locked for as long as this object lasts: shared by all who have the keyed file
// open, exclusively by one who replaces or deletes it.
class IndexFile {
 public:
  // Raises ErrorFileBusy when the lock cannot be had within `patience`.
  IndexFile(const FilePair& files, LockKind kind, std::chrono::milliseconds patience);

  const FileLayout& Layout() const { return layout_; }

 private:
  Descriptor file_;
  FileLayout layout_;
};

// Makes an empty keyed file, in place of any other of that name. Raises ErrorAccessDenied while
// that one is open.
void MakeFilePair(const FilePair& files, const FileLayout& layout);

// Gives a keyed file that is not open what a work file goes without: its indexes, and a sync.
void MakeFitForCompany(const FilePair& files, const FileLayout& layout);

}  // namespace checkbook
