#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

namespace checkbook {

// A real terminal, on a tmux server of its own, with a shell that finds the executables of this
// build. Nothing here waits for a fixed time: a wait ends when the screen shows what is expected,
// and otherwise throws, with the screen in the message.
class TmuxTerminal {
 public:
  explicit TmuxTerminal(int columns = 80, int rows = 25);
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;
  ~TmuxTerminal();

  // Gives the shell a command, such as "checkbook open " + company.Path(), on a cleared screen.
  void Run(std::string_view command);

  // Sends the keys (see support/keys.h) all at once. A program drops type-ahead before a question,
  // so wait for the question first.
  void Type(std::string_view script);

  // A key by tmux's own name, such as "C-c".
  void Press(const std::string& key_name);

  void Resize(int columns, int rows);

  void WaitFor(std::string_view text) const;
  void WaitUntil(const testing::Matcher<std::string>& screen) const;

  // Waits for the end of the command, and returns its exit status.
  int WaitForExit() const;

  // UTF-8, without trailing blanks. A line that the shell's screen wrapped is joined again.
  std::string Text() const;

  // With the escape sequences that set colours and blinking.
  std::string ColouredText() const;

  // Whether modes, cursor, keypad and screen are the shell's again. Call it after WaitForExit.
  bool IsRestored() const;

  // Whether keys that were sent wait in the terminal, not yet read by the program.
  bool HoldsUnreadKeys() const;

  // The process that the shell started, and the one that runs its programs.
  int CommandProcess() const;
  int ProgramProcess() const;

 private:
  std::string Tmux(const std::vector<std::string>& words) const;
  std::string Modes() const;

  TemporaryFolder folder_;
  std::string shell_modes_;
  int commands_ = 0;
};

}  // namespace checkbook
