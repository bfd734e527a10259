/*
 * Turns a script of characters and marks such as <Enter> into the keys that a Station feeds to a
 * program. The script goes through Glyphs first, so that each character outside a mark is one char
 * and becomes one key.
 */
#include "support/keys.h"

#include <map>
#include <string>

#include "frame/code_page.h"

namespace checkbook {
namespace {

Key KeyNamed(std::string_view name) {
  static const std::map<std::string_view, Key> keys = {
      {"Enter", KeyEnter}, {"Esc", KeyEsc},     {"Tab", KeyTab},   {"ShiftTab", KeyShiftTab},
      {"CtrlN", KeyCtrlN}, {"Up", KeyUp},       {"Down", KeyDown}, {"Backspace", KeyBackspace},
      {"Left", KeyLeft},   {"Right", KeyRight}, {"Home", KeyHome}, {"End", KeyEnd},
      {"PgUp", KeyPgUp},   {"PgDn", KeyPgDn},   {"Ins", KeyIns},   {"Del", KeyDel},
      {"F1", KeyF1},       {"F2", KeyF2},       {"F3", KeyF3},     {"F4", KeyF4},
      {"F5", KeyF5},       {"F6", KeyF6},       {"F7", KeyF7},     {"F8", KeyF8},
      {"F9", KeyF9},       {"F10", KeyF10},     {"Pause", Pause}};
  // Throws for an unknown name, so a misspelt mark cannot pass unnoticed.
  return keys.at(name);
}

}  // namespace

std::vector<Key> ParseKeys(std::string_view script) {
  const std::string text = Glyphs(script);
  std::vector<Key> keys;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '<') {
      keys.push_back(CharacterKey(text[at]));
      continue;
    }
    // For "<Enter*3>" the name is "Enter*3", with the star at 5 and a count of 3. Adding 7 + 1
    // then moves `at` to the '>', which the loop steps over.
    const std::string name = text.substr(at + 1, text.find('>', at) - at - 1);
    const std::size_t star = name.find('*');
    const std::size_t count = star == std::string::npos ? 1 : std::stoul(name.substr(star + 1));
    keys.insert(keys.end(), count, KeyNamed(name.substr(0, star)));
    at += name.size() + 1;
  }
  return keys;
}

}  // namespace checkbook
