/*
 * Checks how a dictionary entry, a record length plus a key table of numbers in four-character
 * columns, becomes the block that creates a file, and which key tables are refused.
 */
#include "files/dictionary.h"

#include <gmock/gmock.h>

#include "support/store_file.h"

namespace checkbook {
namespace {

FileDictionaryRecord EntryWithKeys(const std::vector<int>& numbers) {
  std::string table;
  for (const int number : numbers) table += PadLeft(FormatNumber(number), 4);
  FileDictionaryRecord entry;
  entry.DictRecordLength() = " 379";
  entry.DictKeyTable() = table;
  return entry;
}

TEST(CreateBlock, HoldsTheLengthTheFlagAndTheKeys) {
  FileDictionaryRecord entry = EntryWithKeys({2, 1, 7, 300, 6, 1, 1, 3, 0, 1, 1, 99});
  CreateBlock expected{};
  expected[5] = 14;
  // The record length and the first number of a pair take two bytes, low byte first: 379 = 256 +
  // 123 gives 123, 1, and 300 gives 44, 1. The 0 after the second key ends the table, so the
  // trailing 1, 1, 99 leave no bytes.
  std::ranges::copy(
      std::array<std::uint8_t, 16>{176, 1, 123, 1, 1, 2, 1, 0, 7, 44, 1, 6, 1, 1, 0, 3},
      &expected[49]);
  expected[253] = 2;
  expected[254] = 253;
  EXPECT_EQ(CreateBlockOf(entry), expected);

  entry.DictCreateFlag() = "Y";
  expected[53] = 0;
  EXPECT_EQ(CreateBlockOf(entry), expected);
}

TEST(CreateBlock, NeedsAKeyOfSomeLengthThatFits) {
  const std::pair<std::vector<int>, ErrorNumber> cases[] = {
      {{}, ErrorIndexDefinition},
      {{0, 1, 1, 7}, ErrorIndexDefinition},
      {{1, 1, 0}, ErrorIndexDefinition},
      {{1, 1, 0, 1, 1, 5}, ErrorNone},
      {{64, 1, 7}, ErrorNone},  // entries beyond the table count as 0
      {{65, 1, 7}, ErrorIndexDefinition},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ErrorRaisedBy([&] { CreateBlockOf(EntryWithKeys(test.first)); }), test.second)
        << testing::PrintToString(test.first);
  }
}

}  // namespace
}  // namespace checkbook
