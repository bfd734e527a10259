/*
 * Feeds raw terminal bytes through a pipe in place of the keyboard and compares the keys read from
 * them with a script of expected keys. For each terminal type a death test starts a process that
 * goes through the whole table and exits with the number of mismatches.
 */
#include "suite/terminal/key_reader.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <iostream>

#include "suite/system/descriptor.h"
#include "suite/terminal/display.h"
#include "support/keys.h"

namespace checkbook {
namespace {

struct Typing {
  std::string_view bytes;
  std::string_view keys;
};

// The last literal is split because \xc3 would otherwise take the 2 after it as a hex digit.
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

// ncurses takes the whole process, so this runs in one of its own.
[[noreturn]] void ReadTypings(const char* terminal_type) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) std::abort();
  dup2(ends[0], STDIN_FILENO);
  dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
  // ncurses picks its terminal description by TERM, so this must come before the display starts.
  setenv("TERM", terminal_type, 1);
  const Descriptor keyboard{ends[1]};
  const Display display{{}};
  PrepareKeyReading();

  int failures = 0;
  for (const auto& [bytes, script] : Typings) {
    keyboard.WriteAll(bytes);
    std::deque<Key> keys;
    ReadArrivedKeys(keys);
    if (std::vector(keys.begin(), keys.end()) == ParseKeys(script)) continue;
    std::cerr << script << " was read as " << testing::PrintToString(keys) << '\n';
    ++failures;
  }
  // At most eleven typings can fail, so the count fits an exit status, and 0 means that none did.
  std::_Exit(failures);
}

TEST(KeyReaderDeathTest, ReadsEveryTerminalsKeysWhateverTermSays) {
  for (const char* type : {"xterm", "tmux", "screen", "linux", "rxvt", "vt100"}) {
    EXPECT_EXIT(ReadTypings(type), testing::ExitedWithCode(0), "") << type;
  }
}

}  // namespace
}  // namespace checkbook
