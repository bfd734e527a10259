#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/editor.h"
#include "runtime/interface.h"
#include "runtime/keyboard.h"
#include "runtime/record_manager.h"

namespace checkbook {

// A row of commands, one of them highlighted.
struct CommandBar {
  std::string_view legend;     // each command stands in braces
  int CommandIndex = 0;        // from 1
  std::string CommandLetters;  // the commands' first letters in capitals, once the bar is drawn
};

enum StandardMessageNumber : std::uint8_t {
  MessageRecordChanged = 1,  // by another station; the user decides anew
  MessageGivenUp = 2,        // the record is gone, or was changed before a delete or a new key
  MessageNoNextRecord = 3,
  MessageNoPreviousRecord = 4,
};

// Where the next step of a search starts.
enum SearchOrigin : std::uint8_t {
  SearchFromFirst = 1,
  SearchForward = 2,
  SearchBackward = 3,
  SearchFromLast = 4,
  SearchByKey = 5,
};

// The command bar of the data-entry programs, and what its commands have in common.
class Commands : public Interface {
 public:
  // Draws the bar on row 24. A CommandIndex that names no command becomes 1.
  virtual void DrawCommandBar(CommandBar& bar) = 0;

  // Tab, Space and Right move the highlight on; Shift-Tab, Backspace and Left move it back; a
  // command's letter moves it there. True when the key served only for moving: the hint on how to
  // move has then done its work, and the help line is due. A bar that was never drawn takes no key.
  virtual bool CommandBarKey(CommandBar& bar, Key key) = 0;

  // Stays on the status row until the user has acknowledged it.
  virtual void StandardMessage(StandardMessageNumber number) = 0;

  // Each field's value in capitals and without trailing blanks; "" where the clock filled it in.
  virtual std::vector<std::string> CopySearchCriteria(const FieldTable& fields) const = 0;

  // The read for the next step, after which `start` is SearchForward or SearchBackward. Nothing
  // when the user has pressed Esc. It never sleeps, and leaves any other key waiting.
  virtual std::optional<FileOperation> SearchPositionOp(SearchOrigin& start) = 0;
};

}  // namespace checkbook
