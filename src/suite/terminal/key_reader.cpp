#include "suite/terminal/key_reader.h"

#include <optional>
#include <string>
#include <string_view>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/terminal/curses_api.h"

namespace checkbook {
namespace {

// How long the rest of a key's bytes may take. A lone Esc is known only after this time.
constexpr int SequenceMilliseconds = 25;

constexpr int Rubout = 127;

// What follows Esc for xterm, tmux, screen, rxvt and the Linux console, in either cursor mode.
struct Sequence {
  std::string_view tail;
  int code;
};
constexpr Sequence Sequences[] = {
    {"[A", KEY_UP},     {"OA", KEY_UP},     {"[B", KEY_DOWN},   {"OB", KEY_DOWN},
    {"[C", KEY_RIGHT},  {"OC", KEY_RIGHT},  {"[D", KEY_LEFT},   {"OD", KEY_LEFT},
    {"[H", KEY_HOME},   {"OH", KEY_HOME},   {"[1~", KEY_HOME},  {"[7~", KEY_HOME},
    {"[F", KEY_END},    {"OF", KEY_END},    {"[4~", KEY_END},   {"[8~", KEY_END},
    {"[2~", KEY_IC},    {"[3~", KEY_DC},    {"[5~", KEY_PPAGE}, {"[6~", KEY_NPAGE},
    {"[Z", KEY_BTAB},   {"OM", KEY_ENTER},  {"OE", KEY_B2},     {"OP", KEY_F(1)},
    {"OQ", KEY_F(2)},   {"OR", KEY_F(3)},   {"OS", KEY_F(4)},   {"[[A", KEY_F(1)},
    {"[[B", KEY_F(2)},  {"[[C", KEY_F(3)},  {"[[D", KEY_F(4)},  {"[[E", KEY_F(5)},
    {"[11~", KEY_F(1)}, {"[12~", KEY_F(2)}, {"[13~", KEY_F(3)}, {"[14~", KEY_F(4)},
    {"[15~", KEY_F(5)}, {"[17~", KEY_F(6)}, {"[18~", KEY_F(7)}, {"[19~", KEY_F(8)},
    {"[20~", KEY_F(9)}, {"[21~", KEY_F(10)}};

// The numeric keypad sends Esc, O, and its character moved up by this much.
constexpr std::string_view KeypadCharacters = "*+,-./0123456789";
constexpr char KeypadShift = 'p' - '0';

std::optional<Key> KeyOfCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return ExtendedKey(static_cast<std::uint8_t>(ScanCodeOf(KeyF1) + code - KEY_F(1)));
  }
  switch (code) {
    case '\n':
    case KEY_ENTER: return KeyEnter;
    case Rubout:
    case KEY_BACKSPACE: return KeyBackspace;
    case KEY_BTAB: return KeyShiftTab;
    case KEY_UP: return KeyUp;
    case KEY_DOWN: return KeyDown;
    case KEY_LEFT: return KeyLeft;
    case KEY_RIGHT: return KeyRight;
    case KEY_HOME: return KeyHome;
    case KEY_END: return KeyEnd;
    case KEY_PPAGE: return KeyPgUp;
    case KEY_NPAGE: return KeyPgDn;
    case KEY_IC: return KeyIns;
    case KEY_DC: return KeyDel;
    default: break;
  }
  if (code > 0 && code < Rubout) return static_cast<Key>(code);
  return std::nullopt;
}

int NextCode(int patience_milliseconds) {
  timeout(patience_milliseconds);
  return getch();
}

// The next code if it lies in the range; any other stays to be read.
std::optional<char> TakeByte(int lowest, int highest, int patience_milliseconds) {
  const int code = NextCode(patience_milliseconds);
  if (code >= lowest && code <= highest) return static_cast<char>(code);
  if (code != ERR) ungetch(code);
  return std::nullopt;
}

// Left alone, the sequence of an unknown key would count as Esc and abandon the user's entry.
bool SkipUnknownSequence() {
  if (!TakeByte('[', '[', 0)) return false;
  while (TakeByte('0', '?', SequenceMilliseconds)) {
  }
  TakeByte('$', '~', SequenceMilliseconds);
  return true;
}

// A picture of a control code, such as "♪", must not act as that code.
std::optional<Key> ReadUtf8Key(int lead) {
  std::string utf8(1, static_cast<char>(lead));
  for (int missing = lead >= 0xE0 ? 2 : 1; missing > 0; --missing) {
    if (const auto byte = TakeByte(0x80, 0xBF, SequenceMilliseconds)) utf8 += *byte;
  }
  const std::optional<std::string> text = FromUtf8(utf8);
  if (!text || CharacterKey(text->front()) <= Rubout) return std::nullopt;
  return CharacterKey(text->front());
}

}  // namespace

void PrepareKeyReading() {
  set_escdelay(SequenceMilliseconds);
  for (const auto& [tail, code] : Sequences) define_key(Join('\033', tail).c_str(), code);
  for (const char character : KeypadCharacters) {
    define_key(Join("\033O", static_cast<char>(character + KeypadShift)).c_str(), character);
  }
}

void ReadArrivedKeys(std::deque<Key>& keys) {
  for (int code = NextCode(0); code != ERR; code = NextCode(0)) {
    if (code == KeyEsc && SkipUnknownSequence()) continue;
    const bool utf8_lead = code >= 0xC0 && code <= 0xFF;
    if (const auto key = utf8_lead ? ReadUtf8Key(code) : KeyOfCode(code)) keys.push_back(*key);
  }
}

}  // namespace checkbook
