#include "suite/terminal/terminal.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <iostream>

#include "support/keys.h"

// ncurses takes the whole process, so each of these tests runs in one of its own.

namespace checkbook {
namespace {

using testing::ExitedWithCode;

// Puts a pipe in place of standard input or output, and returns its other end.
Descriptor Tap(int stream) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) std::abort();
  const bool input = stream == STDIN_FILENO;
  const Descriptor ours{ends[input ? 0 : 1]};
  dup2(ours.Number(), stream);
  return Descriptor{ends[input ? 1 : 0]};
}

struct Wires {
  explicit Wires(const char* terminal_type) {
    setenv("TERM", terminal_type, 1);
    alarm(30);  // a wait that never ends fails the test
  }

  Descriptor keyboard = Tap(STDIN_FILENO);
  Descriptor screen = Tap(STDOUT_FILENO);
};

struct Typing {
  std::string_view bytes;
  std::string_view keys;
};

constexpr Typing Typings[] = {
    {"a \t\r\n\x0e\x7f\b", "a <Tab><Enter*2><CtrlN><Backspace*2>"},
    {"\033[A\033OB\033[C\033OD\033[Z", "<Up><Down><Right><Left><ShiftTab>"},
    {"\033[H\033OH\033[1~\033[7~\033[F\033OF\033[4~\033[8~", "<Home*4><End*4>"},
    {"\033[2~\033[3~\033[5~\033[6~", "<Ins><Del><PgUp><PgDn>"},
    {"\033OQ\033[[B\033[12~\033[20~\033[21~", "<F2*3><F9><F10>"},
    {"\033Om\033Oq\033On\033Op\033Oy\033OM", "-1.09<Enter>"},  // the numeric keypad
    {"\033", "<Esc>"},
    {"\033\033y\033\033[A", "<Esc*2>y<Esc><Up>"},
    {"1\033[24~\033[1;5A\033[99;7u\033[2$2", "12"},  // keys that we lack are no Esc
    {"é½░", "é½░"},
    {"1♪←€😀\xc3"
     "2\xa9",
     "12"},  // in the code page ♪ is 13 and ← is 27
};

[[noreturn]] void ReadTypings(const char* terminal_type) {
  const Wires wires{terminal_type};
  Terminal terminal{{}};
  int failures = 0;
  for (const auto& [bytes, script] : Typings) {
    wires.keyboard.WriteAll(bytes);
    std::vector<Key> keys = {terminal.AwaitKey()};
    while (const std::optional<Key> key = terminal.PollKey()) keys.push_back(*key);
    if (keys == ParseKeys(script)) continue;
    std::cerr << script << " was read as " << testing::PrintToString(keys) << '\n';
    ++failures;
  }
  std::_Exit(failures);
}

TEST(TerminalDeathTest, ReadsEveryTerminalsKeysWhateverTermSays) {
  for (const char* type : {"xterm", "tmux", "screen", "linux", "rxvt", "vt100"}) {
    EXPECT_EXIT(ReadTypings(type), ExitedWithCode(0), "") << type;
  }
}

// Copies to standard error what the terminal is sent up to the note's last character.
[[noreturn]] void PrintNoteOverInheritedScreen() {
  const Wires wires{"xterm"};
  TerminalState found{.view = {.cursor = {1, 2}}, .shown = true, .colours = {31, 4}};
  found.view.image[0][0].character = '@';
  Terminal terminal{found};
  terminal.Print("\x1b\xdb!");
  for (char byte = 0; byte != '!' && read(wires.screen.Number(), &byte, 1) == 1;) std::cerr << byte;
  std::_Exit(0);
}

TEST(TerminalDeathTest, SendsOnlyWhatIsNewAsGlyphsEvenIfTheProgramNeverWaits) {
  const auto has = [](const char* text) { return testing::HasSubstr(text); };
  const auto blinking_white_on_red = AllOf(has(";1;5m"), has("[37m"), has("[41m"));
  const auto repaint = AnyOf(has("@"), has("[2J"), has("[?1049"));
  const testing::Matcher<const std::string&> sent =
      AllOf(has("←█!"), blinking_white_on_red, Not(repaint));
  EXPECT_EXIT(PrintNoteOverInheritedScreen(), ExitedWithCode(0), sent);
}

}  // namespace
}  // namespace checkbook
