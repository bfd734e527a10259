/*
 * Turns a dictionary entry into the byte block for creating a keyed file. CreateBlockOf starts
 * from zeros and fills in fixed words, record length and flag, then has the key table translated
 * and uses the longest key length that comes back.
 */
#include "files/dictionary.h"

#include <algorithm>

#include "frame/text.h"

namespace checkbook {
namespace {

// Low byte first: 300 is stored as 44, 1.
void PutWord(CreateBlock& block, std::size_t offset, std::int64_t word) {
  block.at(offset) = static_cast<std::uint8_t>(word);
  block.at(offset + 1) = static_cast<std::uint8_t>(word >> 8);
}

// Writes the key definitions and returns the length of the longest key.
std::int64_t PutKeyDefinitions(CreateBlock& block, std::string_view key_table) {
  constexpr int EntryWidth = 4;
  // Starts at -3, so that the first step of 4 lands on position 1.
  int position = 1 - EntryWidth;
  const auto next_entry = [&] {
    return WholeNumber(Slice(key_table, position += EntryWidth, EntryWidth));
  };

  std::size_t offset = KeyDefinitions;
  const auto put_byte = [&](std::int64_t value) {
    if (offset == KeyDefinitionsEnd) throw RunTimeError{ErrorIndexDefinition};
    block.at(offset++) = static_cast<std::uint8_t>(value);
  };

  std::int64_t longest = 0;
  // Entries 2, 1, 6, 10, 4, 0 describe one key of two segments. They give the bytes 2, 1, 0, 6,
  // 10, 0, 4 and a key length of 10; the final 0 ends the table.
  for (std::int64_t segments = next_entry(); segments >= 1; segments = next_entry()) {
    put_byte(segments);
    std::int64_t key_length = 0;
    for (; segments > 0; --segments) {
      const std::int64_t start = next_entry();
      const std::int64_t length = next_entry();
      put_byte(start);
      put_byte(start >> 8);
      put_byte(length);
      key_length += length;
    }
    longest = std::max(longest, key_length);
  }
  return longest;
}

}  // namespace

CreateBlock CreateBlockOf(const FileDictionaryRecord& entry) {
  CreateBlock block{};
  PutWord(block, CreateBlockTag, CreateBlockTagWord);
  PutWord(block, CreateBlockEndTag, CreateBlockEndTagWord);
  PutWord(block, CreateRecordLength, WholeNumber(entry.DictRecordLength()));
  block[CreateFlagByte] = entry.DictCreateFlag() == "Y" ? 0 : 1;

  const std::int64_t longest = PutKeyDefinitions(block, entry.DictKeyTable());
  if (longest == 0) throw RunTimeError{ErrorIndexDefinition};
  PutWord(block, MaxKeySize, longest + 1);
  return block;
}

}  // namespace checkbook
