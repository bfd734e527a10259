#pragma once

#include "files/suite_records.h"
#include "runtime/record_manager.h"

namespace checkbook {

// The block from which the record manager creates the file of a dictionary entry. Positions count
// from 1, words have their low byte first, and every byte not named is 0:
//
//     6-7  MaxKeySize: the length of the longest key, plus 1
//   50-51  CreateBlockTag: 176, 1
//   52-53  CreateRecordLength
//      54  CreateFlagByte: 0 when key 0 is unique, else 1
//  55-249  KeyDefinitions: for each key its number of segments, then for each segment its
//          position (a word) and its length (a byte)
// 254-255  CreateBlockEndTag: 2, 253
//
// Raises ErrorIndexDefinition for an entry without a key of some length, or with too many.
CreateBlock CreateBlockOf(const FileDictionaryRecord& entry);

// Offsets into the block, from 0.
inline constexpr std::size_t MaxKeySize = 5;
inline constexpr std::size_t CreateBlockTag = 49;
inline constexpr std::size_t CreateRecordLength = 51;
inline constexpr std::size_t CreateFlagByte = 53;
inline constexpr std::size_t KeyDefinitions = 54;
inline constexpr std::size_t KeyDefinitionsEnd = 249;
inline constexpr std::size_t CreateBlockEndTag = 253;

inline constexpr int CreateBlockTagWord = 176 | 1 << 8;
inline constexpr int CreateBlockEndTagWord = 2 | 253 << 8;

}  // namespace checkbook
