#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "runtime/interface.h"

namespace checkbook {

// A key is a character of code page 437 in the low byte, or the scan code of a function, cursor or
// editing key in the high byte. So `key == 'Y'` and `key == KeyF9` both mean what they say.
enum Key : std::uint16_t {
  KeyBackspace = 8,
  KeyTab = 9,
  KeyEnter = 13,
  KeyCtrlN = 14,
  KeyEsc = 27,
  KeyShiftTab = 15 << 8,
  KeyF1 = 59 << 8,
  KeyF2 = 60 << 8,
  KeyF3 = 61 << 8,
  KeyF4 = 62 << 8,
  KeyF5 = 63 << 8,
  KeyF6 = 64 << 8,
  KeyF7 = 65 << 8,
  KeyF8 = 66 << 8,
  KeyF9 = 67 << 8,
  KeyF10 = 68 << 8,
  KeyHome = 71 << 8,
  KeyUp = 72 << 8,
  KeyPgUp = 73 << 8,
  KeyLeft = 75 << 8,
  KeyRight = 77 << 8,
  KeyEnd = 79 << 8,
  KeyDown = 80 << 8,
  KeyPgDn = 81 << 8,
  KeyIns = 82 << 8,
  KeyDel = 83 << 8,
};

constexpr Key CharacterKey(char character) { return Key{static_cast<std::uint8_t>(character)}; }
constexpr Key ExtendedKey(std::uint8_t scan_code) { return static_cast<Key>(scan_code << 8); }

// 0 for an extended key.
constexpr char CharacterOf(Key key) { return static_cast<char>(key & 0xFF); }

// 0 for a character key.
constexpr std::uint8_t ScanCodeOf(Key key) { return static_cast<std::uint8_t>(key >> 8); }

constexpr Key UpperCase(Key key) {
  return key >= 'a' && key <= 'z' ? static_cast<Key>(key - 'a' + 'A') : key;
}

// When the terminal is gone none of these returns: the program ends as after a kill.
class Keyboard : public Interface {
 public:
  // A key that is already waiting. Never sleeps, and is cheap enough to call for every record.
  virtual std::optional<Key> PollKey() = 0;

  // Shows the screen and sleeps until a key arrives. No unit of work may be open.
  virtual Key AwaitKey() = 0;

  // As AwaitKey, but gives up after `patience`.
  virtual std::optional<Key> AwaitKeyFor(std::chrono::milliseconds patience) = 0;
};

}  // namespace checkbook
