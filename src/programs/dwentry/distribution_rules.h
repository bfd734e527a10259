#pragma once

#include <string_view>

#include "programs/dwentry/misc_entry_context.h"

namespace checkbook {

// The rules of the distribution window: which accounts a line may name, when the window moves, and
// what the lines of a completed entry must fulfil.
class DistributionRules {
 public:
  explicit DistributionRules(MiscEntryContext& context)
      : context_{context}, state_{context.state}, window_{context.window} {}

  // A search does not ask for the window's fields.
  void SetWindowEntry(bool typed);

  // These three are told of every field, also above the window.
  void BeforeField(int field);
  void AfterField();
  void PageKey(int field);

  Refusal ValidateWindowField(int field);

  Refusal CheckBalance() const;

  // Lines can leave the window unfinished, or before the entry became a transfer, so all are looked
  // at again. The window moves to the first that is refused.
  Refusal CheckLines(const EntryLines& lines);

 private:
  // Whether other accounts must take the other side of the whole amount.
  bool MustBalance() const;

  Refusal CheckDistributionAccount(std::string_view account);
  Refusal CheckLedgerAccount(std::string_view account);
  Refusal CheckOtherBankAccount(std::string_view account);
  Refusal WithBeep(const char* message);

  void ScrollAtEdge(int field);
  void PageDistributionWindow(int field);

  MiscEntryContext& context_;
  MaintenanceState& state_;
  DistributionWindow& window_;

  // Ctrl-N in the last row: leaving that row forward is to complete the entry, not to scroll.
  bool CompletePending = false;
};

bool HasAmount(const GlDistributionRecord& line);

}  // namespace checkbook
