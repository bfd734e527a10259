/*
 * Checks the conversion between the one-byte screen character set and UTF-8 in both directions.
 */
#include "frame/code_page.h"

#include <gmock/gmock.h>

namespace checkbook {
namespace {

TEST(CodePage, EveryCharacterSurvivesTheWayOutAndBack) {
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
  EXPECT_EQ(ToUtf8("\x1B\x82\xC4\xDB"), "←é─█");
}

TEST(CodePage, RefusesWhatItCannotHold) {
  // Control codes count as glyphs, so raw ones are refused, as are broken UTF-8 sequences.
  for (const char* text : {"€", "\t", "\x7F", "\xC3", "\xC3(", "\xE0\x81\x81", "😀"}) {
    EXPECT_EQ(FromUtf8(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace checkbook
