/*
 * Declares the command bar, message and search services that programs reach through the Commands
 * interface.
 */
#pragma once

#include "frame/system_record.h"
#include "runtime/commands.h"
#include "runtime/windows.h"
#include "suite/command_bar/look_ahead_keyboard.h"

namespace checkbook {

// Holds references alone, so the screen, keyboard, windows and settings must outlive it.
class StandardCommands final : public Commands {
 public:
  StandardCommands(Screen& screen, LookAheadKeyboard& keyboard, Windows& windows,
                   const SystemRecord& settings)
      : screen_{screen}, keyboard_{keyboard}, windows_{windows}, settings_{settings} {}

  void DrawCommandBar(CommandBar& bar) override;
  bool CommandBarKey(CommandBar& bar, Key key) override;
  void StandardMessage(StandardMessageNumber number) override;
  std::vector<std::string> CopySearchCriteria(const FieldTable& fields) const override;
  std::optional<FileOperation> SearchPositionOp(SearchOrigin& start) override;

 private:
  void ClearStatusRows();

  Screen& screen_;
  // Kept as the look-ahead type for TakeIfNext. A key it holds back can be read through this same
  // object only.
  LookAheadKeyboard& keyboard_;
  Windows& windows_;
  const SystemRecord& settings_;
};

}  // namespace checkbook
