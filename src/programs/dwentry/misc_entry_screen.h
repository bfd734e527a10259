#pragma once

#include <string_view>

#include "engine/message_area.h"
#include "engine/row_window.h"
#include "files/checkbook_records.h"

namespace checkbook {

// What DWENTRY shows besides its fields.
class MiscEntryScreen : public MessageArea {
 public:
  explicit MiscEntryScreen(Console& console) : MessageArea{console, {20, 48}, 31} {}

  // The bank account, and nothing left of the entry before.
  void RedrawMiscEntryHeader(const BankControlRecord& account) const;

  // Completes the one-letter type to its word.
  void ShowTypeWord(std::string_view entry_type) const;

  void ShowDistributionTotals(DebitAndCredit totals) const;
  void ShowAccountName(std::string_view name) const;
};

}  // namespace checkbook
