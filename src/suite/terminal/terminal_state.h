#pragma once

#include <deque>

#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace checkbook {

// All that decides what the terminal shows.
struct ScreenView {
  ScreenImage image;
  Position cursor;
  bool cursor_visible = false;

  bool operator==(const ScreenView&) const = default;
};

// The terminal as one program leaves it to the next.
struct TerminalState {
  ScreenView view;
  bool shown = false;  // whether the terminal has `view` on it already
  Colours colours;
  std::deque<Key> typed_ahead;

  bool operator==(const TerminalState&) const = default;
};

}  // namespace checkbook
