#pragma once

#include "engine/maintenance_state.h"
#include "engine/message_area.h"
#include "programs/opnitems/deposit_numbers.h"
#include "programs/opnitems/item_grid.h"
#include "programs/opnitems/item_store.h"

namespace checkbook {

// Typing in the item grid: how a row becomes a check or a deposit, which of its fields are then
// open, and when the grid moves.
class ItemEntry {
 public:
  // The account's record must outlive this object, and be filled before Begin.
  ItemEntry(Console& console, Form& form, MaintenanceState& state, ItemGrid& grid,
            BeginningItemStore& store, const BankControlRecord& account);

  // The grid is loaded.
  void Begin();

  void ItemGridBeforeField();
  void ValidateItemField();
  void AfterField();
  void PageKey();

  // False, with the item in view and the reason shown, when one stands in the way of a save.
  bool MaySave(const BeginningItems& items);

  bool GridChanged() const { return grid_changed_; }
  const DepositNumbers& Numbers() const { return numbers_; }

 private:
  // F9 is under way. It ends with the first refusal.
  bool SaveRequested() const { return state_.SkipAll; }

  void OfferNextCheckNumber(int row);
  void CheckNumberColumn(ItemRow& row);
  void DepositAmountColumn(ItemRow& row);
  void NumberDeposit(ItemRow& row);

  void SetFieldTypes();
  void ShowBalance() const;
  void ScrollAtEdge(int field);
  void PageItemGrid();

  Console& console_;
  Form& form_;
  MaintenanceState& state_;
  ItemGrid& grid_;
  BeginningItemStore& store_;
  const BankControlRecord& account_;
  MessageArea messages_;
  DepositNumbers numbers_;
  bool grid_changed_ = false;
};

}  // namespace checkbook
