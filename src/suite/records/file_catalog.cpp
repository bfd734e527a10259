/*
 * Holds the fixed table of the files a company has and turns its entries into dictionary records.
 * Company files come first and work files last, so both public lists are views of the one array.
 * DictionaryRecordOf writes an entry's numbers as text of fixed width, with KeyTableOf laying out
 * the keys.
 */
#include "suite/records/file_catalog.h"

#include <algorithm>

#include "frame/text.h"

namespace checkbook {
namespace {

// clang-format off
constexpr CatalogEntry Entries[] = {
    {"CBCTRL",   "Bank accounts",            124, true,  {{{1, 7}}}},
    {"CBMAST",   "Open items",                72, true,  {{{1, 7}, {8, 1}, {10, 7}}},
                                                         {{{1, 7}, {8, 1}, {30, 6}, {10, 7}}}},
    {"CBGLDET",  "Distribution lines",        86, false,
        {{{17, 4}, {51, 7}, {21, 6}, {1, 7}, {8, 1}, {10, 7}, {84, 3}}},
        {{{1, 7}, {8, 1}, {10, 7}, {21, 6}, {84, 3}}}},
    // By type rather than class, so that a void comes after its check.
    {"CBPOST",   "Payables and receivables",  65, false, {{{1, 7}, {9, 1}, {10, 7}}}},
    {"CBHIST",   "History",                   59, false, {{{1, 7}, {17, 6}, {8, 1}, {10, 7}}}},
    {"CB2GL",    "General ledger summary",    35, true,  {{{1, 7}, {8, 4}}}},
    {"GLCTL",    "General ledger control",   533, true,  {{{1, 1}}}},
    {"GLACCTNN", "Chart of accounts",         45, true,  {{{1, 7}}}},
    {"ZQIDX",    "File dictionary",          379, true,  {{{1, 8}}}},
    {"CBDET?",   "Lines being entered",       86, true,  {{{84, 3}}}},
    {"CBMAS?",   "Items being worked on",     72, true,  {{{68, 5}}}},
};
// clang-format on

constexpr std::size_t WorkFileCount = 2;

// Each number must fill exactly 4 places, since nothing separates it from the next. A number above
// 9999 would shift all that follow.
std::string TableNumber(std::int64_t number) { return PadLeft(FormatNumber(number), 4); }

// A key without segments comes out as the 0 that ends the table.
std::string KeyTableOf(std::span<const KeySegment> key) {
  int count = 0;
  std::string segments;
  // The count stands before the segments but is known only after them, so they are gathered apart.
  // For CB2GL, key 0 gives 2, then 1 7 and 8 4: five numbers, 20 characters.
  for (const auto [position, length] : key) {
    if (length == 0) break;
    ++count;
    segments += TableNumber(position) + TableNumber(length);
  }
  return TableNumber(count) + segments;
}

}  // namespace

std::span<const CatalogEntry> CompanyFileEntries() {
  // Relies on the work files being the last entries. One added elsewhere, or without raising
  // WorkFileCount, would put a file in the wrong list.
  return std::span{Entries}.first(std::size(Entries) - WorkFileCount);
}

std::span<const CatalogEntry> WorkFileEntries() { return std::span{Entries}.last(WorkFileCount); }

const CatalogEntry* FindCompanyFile(std::string_view name) {
  for (const CatalogEntry& entry : CompanyFileEntries()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::size_t AccountWidthOf(std::string_view name) {
  // This cannot be worked out from the keys: CB2GL and GLACCTNN also have a segment of 7 at
  // position 1, yet get 0 here.
  constexpr std::string_view ByAccount[] = {"CBCTRL", "CBMAST", "CBGLDET", "CBPOST", "CBHIST"};
  return std::ranges::find(ByAccount, name) == std::end(ByAccount) ? 0 : 7;
}

FileDictionaryRecord DictionaryRecordOf(const CatalogEntry& entry) {
  FileDictionaryRecord record;
  record.DictFileName() = entry.name;
  record.DictRecordLength() = TableNumber(static_cast<std::int64_t>(entry.record_length));
  record.DictCreateFlag() = entry.unique ? "Y" : "N";
  record.DictDescription() = entry.description;
  record.DictKeyTable() = KeyTableOf(entry.key0) + KeyTableOf(entry.key1);
  return record;
}

}  // namespace checkbook
