/*
 * Lets the user choose from a command bar while a help line describes the highlighted command.
 * AwaitKey loops until a key is left over: the program's menu event sees it first, then the bar,
 * and either may use it up. The caller hands the remaining key to CommandOf, which turns it into a
 * command.
 */
#include "engine/command_menu.h"

#include "frame/code_page.h"
#include "frame/text.h"

namespace checkbook {
namespace {

constexpr std::chrono::seconds HintInterval{7};
constexpr Colours HintArrowColours = Colours{14, 0}.Blinking();
constexpr std::string_view MenuHintText =
    "────► Use <Tab>, <Space>, <Backspace>, <←> or <→> to change to another command.";
constexpr int HintArrowWidth = 5;

}  // namespace

Key CommandMenu::AwaitKey() {
  bench_.run.console.ClearStatusLines();
  bench_.run.runtime.commands.DrawCommandBar(bar_);
  std::optional<Key> key;
  while (!key) {
    // Drawn again on each pass, because the last key may have moved the highlight.
    ShowCommandHelp();
    key = PollCommandKey(AwaitKeyWithHint());
  }
  return *key;
}

std::optional<Key> CommandMenu::CommandOf(Key key) const {
  const bool is_letter = bar_.CommandLetters.find(CharacterOf(UpperCase(key))) != std::string::npos;
  if (key == KeyEnter || is_letter) return Highlighted().key;  // the bar has followed the letter
  // A command's own key is tried before the shortcuts, so it wins if both lists name it.
  for (const MenuCommand& command : menu_.commands) {
    if (command.key == key) return key;
  }
  for (const MenuShortcut& shortcut : menu_.shortcuts) {
    if (shortcut.typed == key) return shortcut.meant;
  }
  return std::nullopt;
}

void CommandMenu::ClearCommandPrompt() {
  bench_.run.console.ClearStatusLines();
  bench_.run.console.SetNormalColours();
  hint_on_ = false;
}

Key CommandMenu::AwaitKeyWithHint() {
  Keyboard& keyboard = bench_.run.runtime.keyboard;
  if (!hint_on_) return keyboard.AwaitKey();
  // The help line is already showing, so the hint comes after 7 seconds, the help again after 14,
  // and so on until a key arrives.
  for (bool hint_due = true;; hint_due = !hint_due) {
    if (const std::optional<Key> key = keyboard.AwaitKeyFor(HintInterval)) return *key;
    if (hint_due) {
      ShowMenuHint();
    } else {
      ShowCommandHelp();
    }
  }
}

// Lets the program and then the bar see the key. Nothing when either has used it up.
std::optional<Key> CommandMenu::PollCommandKey(Key typed) {
  // This is a reference on purpose: the event may replace or clear LastKey, and the bar and the
  // caller must see the result.
  std::optional<Key>& key = bench_.state.LastKey;
  key = typed;
  bench_.RaiseEvent(EventMenuKey);
  if (key && bench_.run.runtime.commands.CommandBarKey(bar_, *key)) {
    hint_on_ = false;
    key.reset();
  }
  return key;
}

const MenuCommand& CommandMenu::Highlighted() const {
  // CommandIndex counts from 1, so the commands must stand in the legend's order.
  return menu_.commands[static_cast<std::size_t>(bar_.CommandIndex - 1)];
}

void CommandMenu::ShowCommandHelp() const {
  Console& console = bench_.run.console;
  console.SetDataColours();
  console.PrintAt(StatusRow, 1,
                  Fit(Join("Press <Enter> to ", Highlighted().help, '.'), ScreenColumns - 1));
  console.SetNormalColours();
}

void CommandMenu::ShowMenuHint() const {
  const std::string hint = Fit(Glyphs(MenuHintText), ScreenColumns - 1);
  Console& console = bench_.run.console;
  console.SetColours(HintArrowColours);
  // The cut is made after Glyphs has converted the text; in UTF-8 the five signs of the arrow take
  // 15 bytes.
  console.PrintAt(StatusRow, 1, hint.substr(0, HintArrowWidth));
  console.SetDataColours();
  console.Print(hint.substr(HintArrowWidth));
  console.SetNormalColours();
}

}  // namespace checkbook
