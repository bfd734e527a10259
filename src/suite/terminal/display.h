#pragma once

#include <cstdio>
#include <memory>

#include "suite/terminal/terminal_state.h"

namespace checkbook {

// Shows a screen through ncurses, on a terminal that TerminalModes holds. Only glyphs are sent, in
// UTF-8 whatever the locale says. A process has one Display.
class Display {
 public:
  // Goes on from what the terminal shows, without clearing it. Raises CommandError.
  explicit Display(const TerminalState& found);

  // Sends what has changed. A terminal that is too small gets a notice instead.
  void Show(const ScreenView& view);

  // Takes the terminal's new size. The next Show sends everything.
  void Resize();

  bool Fits() const { return rows_ >= ScreenRows && columns_ >= ScreenColumns; }

  void RingBell();

 private:
  void DrawSizeNotice() const;

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> output_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace checkbook
