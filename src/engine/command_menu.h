#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/workbench.h"

namespace checkbook {

struct MenuCommand {
  Key key;                // the one that the legend names
  std::string_view help;  // completes "Press <Enter> to "
};

// A further key of a menu, and the key that it stands for.
struct MenuShortcut {
  Key typed;
  Key meant;
};

struct MenuDefinition {
  std::string_view legend;
  std::span<const MenuCommand> commands;  // in the order of the legend
  std::span<const MenuShortcut> shortcuts;
};

// A command bar with its help line.
class CommandMenu {
 public:
  // With `hint_on`, a hint on how to move alternates with the help line until the user has moved
  // the highlight or given a command.
  CommandMenu(const Workbench& bench, const MenuDefinition& menu, bool hint_on)
      : bench_{bench}, menu_{menu}, bar_{.legend = menu.legend}, hint_on_{hint_on} {}

  // Draws the bar and waits for a key that does more than move the highlight.
  Key AwaitKey();

  // The key of the command that this key stands for: itself, unless it is Enter, a command's
  // letter or a shortcut. Nothing when the menu has no such command.
  std::optional<Key> CommandOf(Key key) const;

  // Before a command is carried out.
  void ClearCommandPrompt();

  int& CommandIndex() { return bar_.CommandIndex; }

 private:
  Key AwaitKeyWithHint();
  std::optional<Key> PollCommandKey(Key typed);
  const MenuCommand& Highlighted() const;
  void ShowCommandHelp() const;
  void ShowMenuHint() const;

  const Workbench& bench_;
  const MenuDefinition& menu_;
  CommandBar bar_;
  bool hint_on_;
};

}  // namespace checkbook
