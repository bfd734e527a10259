/*
 * Decodes a create block into a record length and a list of keys, and then cuts key values out of
 * records by that list. The constructor checks every segment against the record length, so the
 * other methods can cut without checking again, given a record of full length and a key below
 * KeyCount.
 */
#include "suite/records/file_layout.h"

#include "files/dictionary.h"
#include "frame/text.h"

namespace checkbook {
namespace {

// The low byte comes first: 21 and 2 make 21 + 512 = 533.
std::size_t WordAt(const CreateBlock& block, std::size_t offset) {
  return block.at(offset) + std::size_t{256} * block.at(offset + 1);
}

}  // namespace

FileLayout::FileLayout(const CreateBlock& block, ErrorNumber failure)
    : bytes_{block.begin(), block.end()},
      record_length_{WordAt(block, CreateRecordLength)},
      unique_{block[CreateFlagByte] == 0} {
  const auto require = [failure](bool condition) {
    if (!condition) throw RunTimeError{failure};
  };
  require(WordAt(block, CreateBlockTag) == CreateBlockTagWord);
  require(WordAt(block, CreateBlockEndTag) == CreateBlockEndTagWord);

  constexpr std::size_t SegmentBytes = 3;
  for (std::size_t offset = KeyDefinitions; offset < KeyDefinitionsEnd && block[offset] > 0;) {
    // A key is a count byte and then that many segments of 3 bytes, filled in place here. A count
    // of 0 ends the list.
    for (Segment& segment : keys_.emplace_back(block[offset++])) {
      // The room left is tested before the word is read. A position of 0 would wrap round when 1
      // is taken off; 8 becomes offset 7.
      require(offset + SegmentBytes <= KeyDefinitionsEnd && WordAt(block, offset) >= 1);
      segment = {WordAt(block, offset) - 1, block[offset + 2]};
      require(segment.offset + segment.length <= record_length_);
      offset += SegmentBytes;
    }
  }
  require(!keys_.empty());
}

std::string FileLayout::KeyOf(std::size_t key, std::string_view record) const {
  std::string value;
  for (const auto [offset, length] : keys_[key]) value += record.substr(offset, length);
  return value;
}

bool FileLayout::HaveSameKeys(std::string_view record, std::string_view other) const {
  for (const std::vector<Segment>& key : keys_) {
    for (const auto [offset, length] : key) {
      if (record.substr(offset, length) != other.substr(offset, length)) return false;
    }
  }
  return true;
}

std::string FileLayout::SearchKeyOf(std::size_t key, std::string_view record) const {
  std::string value;
  for (const auto [offset, length] : keys_[key]) {
    // Segments after a blank one are left out even if they are filled, so the result is always an
    // unbroken beginning of the full key.
    if (IsBlank(record.substr(offset, length))) break;
    value += record.substr(offset, length);
  }
  return value;
}

}  // namespace checkbook
