#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/interface.h"

namespace checkbook {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

// Text-mode colour numbers: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey.
// A foreground + 8 is bright, and a foreground + 16 blinks.
struct Colours {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;

  constexpr Colours Blinking() const {
    return {static_cast<std::uint8_t>(foreground | 16), background};
  }
  bool operator==(const Colours&) const = default;
};

struct Cell {
  char character = ' ';  // code page 437; the codes below 32 are glyphs too
  Colours colours;

  bool operator==(const Cell&) const = default;
};

using ScreenImage = std::array<std::array<Cell, ScreenColumns>, ScreenRows>;

// Rows and columns count from 1.
struct Position {
  int row = 1;
  int column = 1;

  bool operator==(const Position&) const = default;
};

struct Tone {
  int hertz;
  int tick_tenths;  // the timer ticks 18.2 times a second
};

// The text screen and its speaker.
class Screen : public Interface {
 public:
  // A place outside the screen is moved to its edge.
  virtual void Locate(Position position) = 0;
  virtual Position Cursor() const = 0;
  virtual void ShowCursor(bool visible) = 0;

  virtual void SetColours(Colours colours) = 0;
  virtual Colours CurrentColours() const = 0;

  // Writes at the cursor and moves it on. Text that passes column 80 continues on the next row;
  // the screen never scrolls, so what passes its last cell is dropped.
  virtual void Print(std::string_view text) = 0;

  // Blanks the screen in the current colours and puts the cursor at the top left.
  virtual void Clear() = 0;

  virtual ScreenImage SaveTextScreen() const = 0;
  virtual void RestoreTextScreen(const ScreenImage& image) = 0;

  virtual void Sound(Tone tone) = 0;
};

}  // namespace checkbook
