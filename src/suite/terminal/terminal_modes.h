#pragma once

#include <termios.h>

#include <string>

namespace checkbook {

// Holds the terminal in full-screen mode for as long as this object lives, and then puts it back
// as it was. The programs themselves never change a mode, so no hand-over shows the shell and no
// crash leaves a mess.
//
// Keys arrive at once and unechoed. Ctrl-C interrupts; Ctrl-Z, Ctrl-S and Ctrl-\ are plain keys.
class TerminalModes {
 public:
  // Raises CommandError, having changed nothing, when there is no terminal that could do this.
  TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;
  ~TerminalModes();

  // Puts the terminal back as it was, as the destructor does, with nothing but calls that a
  // signal handler may make: what is sent was looked up at the start.
  void Restore() const noexcept;

 private:
  termios saved_{};
  std::string leave_;  // what leaves full-screen mode
};

}  // namespace checkbook
