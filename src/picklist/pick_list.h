#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/console.h"
#include "runtime/runtime.h"

// A list that is shown a page at a time, in which the user chooses one item or marks several.
// Items count from 1.

namespace checkbook {

enum PickMode : std::uint8_t {
  PickSingle = 1,  // Enter chooses the item under the cursor
  PickMulti = 2,   // "+", Enter and Ins mark it, "-" and Del unmark it
};

struct PickLayout {
  Colours mark_colours;  // of the prompt, and of marked and highlighted items
  Colours text_colours;
  Area window;        // which the caller has framed
  int PickItemWidth;  // how many leading characters of an item are shown
  int PickFirstRow;
  int PickRows;
  PickMode mode;
  bool with_prompt = true;  // on the window's bottom line
  bool with_legend = true;  // above the prompt, in multiple choice only
};

struct PickItem {
  std::string text;
  bool marked = false;
};
using PickItems = std::vector<PickItem>;

// Where a pick begins. With it a caller can take up a pick that its hook has ended.
struct PickStart {
  int item = 1;

  // The first page begins here if `item` then lies on it, and otherwise at `item`.
  int page_hint = 0;

  // Acted on before the keyboard is read, and not shown to the hook.
  std::optional<Key> first_key;
};

struct PickResult {
  int PickChoice = 0;     // 0 when Esc or the hook ended the pick
  int PageFirstItem = 0;  // of the page shown last
};

enum class PickAnswer : std::uint8_t { PassOn, EndPick };

// Sees every key as it was typed, with the item under the cursor, before the list acts on it.
using PickKeyHook = std::function<PickAnswer(int PickHookItem, Key PickHookKey)>;

// Runs one pick; in multiple choice the marks of the items are its result. It draws inside the
// window only, and leaves what it drew. An empty list ends at once, without a trace.
PickResult PickList(Runtime& runtime, const PickLayout& layout, PickItems& items,
                    const PickStart& start, const PickKeyHook& hook);

// In place of an empty list: says so in its window, with the advice below, and waits.
void ShowNothingToPick(Console& console, const Area& window, std::string_view advice);

}  // namespace checkbook
