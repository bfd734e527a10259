/*
 * Checks that the state handed from one program to the next comes through packing unchanged, that
 * altered bytes are refused, and which program names may be started. One parcel with its members
 * filled in serves both the round trip and the damage test, which compares against nothing but
 * Unpack's refusal.
 */
#include "suite/host/parcel.h"

#include <gmock/gmock.h>

#include "suite/company/settings.h"
#include "suite/host/exec.h"

namespace checkbook {
namespace {

Parcel ParcelWithEveryMemberSet() {
  // The explicit length of 3 keeps the zero byte and the "x" behind it; a plain literal would end
  // at the zero.
  Parcel parcel{.block = {"10",      "Title",   "DWENTRY", "BANKPIK",  std::string{"\xff\0x", 3},
                          "/data/",  true,      {1, 2},    "one",      "two",
                          {3, 4},    {},        "MENU",    "\f",       "wide",
                          "narrow",  "INIT",    {1, 2},    {3, 4},     {5, 6},
                          {0, true}, {7, 8, 9}, "stamp",   "accounts", "1010.00",
                          "stamps",  "3:141",   77,        78,         "880229",
                          "items",   "1:592",   12,        "/desk/",   "lp",
                          "why"},
                .terminal = {.view = {.cursor = {25, 80}, .cursor_visible = true},
                             .shown = true,
                             .colours = {31, 4},
                             .typed_ahead = {KeyF9, CharacterKey('y')}},
                .ends_at_menu = true};
  parcel.block.SystemSettings.SetSelectedAccount(250);
  // The last cell of the 25 x 80 image, so that a picture cut short would show.
  parcel.terminal.view.image[24][79] = {'\xdb', {30, 1}};
  return parcel;
}

TEST(Parcel, ArrivesAsItWasLeft) {
  EXPECT_TRUE(Unpack(Pack(ParcelWithEveryMemberSet())) == ParcelWithEveryMemberSet());
}

TEST(Parcel, AnyDamageIsNoticed) {
  const std::string bytes = Pack(ParcelWithEveryMemberSet());
  EXPECT_FALSE(Unpack(bytes + ' '));
  // Each seventh offset is tried in two ways: one bit flipped there, and the parcel cut off there.
  // Offset 0 gives the empty parcel.
  for (std::size_t at = 0; at < bytes.size(); at += 7) {
    std::string changed = bytes;
    changed[at] ^= 0x40;
    EXPECT_FALSE(Unpack(changed)) << at;
    EXPECT_FALSE(Unpack(bytes.substr(0, at))) << at;
  }
}

TEST(Exec, OnlyAPlainNameOfOurOwnCanBeStarted) {
  EXPECT_TRUE(IsOurProgram(MenuProgram));
  for (const char* name : {"", "NOSUCH", "checkbook", "./MENU", "../bin/MENU", "/bin/sh", "sh"}) {
    EXPECT_FALSE(IsOurProgram(name)) << name;
  }
}

}  // namespace
}  // namespace checkbook
