#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/message_area.h"
#include "programs/opnitems/item_grid.h"

// What OPNITEMS refuses. Statement dates are YYMMDD.

namespace checkbook {

// The field of that column, just entered. An empty row may be passed only on the way to a save.
Refusal CheckItemField(const ItemRow& row, int column, std::string_view statement_date,
                       bool save_requested);

struct RefusedItem {
  int line;
  std::string message;
};

// The first item that stands in the way of a save: one whose number is in use, or one that was
// paged away before all its fields were checked.
std::optional<RefusedItem> CheckAllItems(const BeginningItems& items, const LaterItems& later,
                                         std::string_view statement_date);

}  // namespace checkbook
