#pragma once

#include <array>
#include <span>
#include <string_view>

#include "files/suite_records.h"

namespace checkbook {

struct KeySegment {
  int position = 0;  // from 1
  int length = 0;    // 0 in the places that a key does not use
};

// What the dictionary of a new company says about one file.
struct CatalogEntry {
  std::string_view name;
  std::string_view description;
  std::size_t record_length;
  bool unique;  // key 0
  std::array<KeySegment, 7> key0;
  std::array<KeySegment, 7> key1;
};

// The files that every company has, and the work files, whose names end in "?".
std::span<const CatalogEntry> CompanyFileEntries();
std::span<const CatalogEntry> WorkFileEntries();

// Null for any other name, a work file's too.
const CatalogEntry* FindCompanyFile(std::string_view name);

FileDictionaryRecord DictionaryRecordOf(const CatalogEntry& entry);

// The width of the bank account with which the records of a file begin; 0 for a file whose
// records do not.
std::size_t AccountWidthOf(std::string_view name);

}  // namespace checkbook
