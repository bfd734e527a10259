/*
 * Turns typing into checks and deposits, and keeps the open fields, the deposit numbers and the
 * proof in step with the rows. The program's record events enter through the public field methods,
 * and CurrentField tells which row and column is meant. An accepted field first changes its row;
 * field types, display and balance are then derived from the rows, and only after that may the
 * grid scroll. A number taken for a row that turns out not to be a deposit is handed back to
 * numbers_.
 */
#include "programs/opnitems/item_entry.h"

#include "programs/opnitems/balance_section.h"
#include "programs/opnitems/item_checks.h"
#include "programs/opnitems/item_grid_form.h"

namespace checkbook {
namespace {

constexpr GridShape Shape = ItemGridShape;

}  // namespace

ItemEntry::ItemEntry(Console& console, Form& form, MaintenanceState& state, ItemGrid& grid,
                     BeginningItemStore& store, const BankControlRecord& account)
    : console_{console},
      form_{form},
      state_{state},
      grid_{grid},
      store_{store},
      account_{account},
      messages_{console, {ItemMessageRow, 5}, 40} {}

void ItemEntry::Begin() {
  numbers_.StartAt(account_.NextTransactionNumber());
  SetFieldTypes();
  ShowBalance();
}

void ItemEntry::ItemGridBeforeField() {
  const int field = state_.CurrentField;
  grid_.BeginField(field);
  if (Shape.ColumnOf(field) == ColumnCheckNumber) OfferNextCheckNumber(Shape.RowOf(field));
}

void ItemEntry::OfferNextCheckNumber(int row) {
  // Only the window's rows above this one are searched, nearest first: after check 1041 the offer
  // is 1042, and the top row gets none.
  for (int above = row - 1; above >= 1; --above) {
    if (!grid_.RowAt(above).IsCheck()) continue;
    Field offer = form_.DuplicateValue(Shape.FieldAt(row, ColumnCheckNumber));
    offer = PadLeft(FormatNumber(WholeNumber(grid_.RowAt(above).CheckNumber()) + 1), offer.Width());
    return;
  }
}

void ItemEntry::ValidateItemField() {
  const int field = state_.CurrentField;
  const int column = Shape.ColumnOf(field);
  ItemRow& row = grid_.RowAt(Shape.RowOf(field));
  // This stands before the check, so that even a refused entry makes Esc ask about saving.
  if (form_.FieldValue(field) != grid_.ValueBeforeEdit()) grid_changed_ = true;

  const Refusal refusal = CheckItemField(row, column, account_.StatementDate(), SaveRequested());
  messages_.ShowFieldMessage(refusal.value_or(""));
  if (refusal) {
    state_.ErrorFlag = Refuse;

    // A date without an item is erased part by part, backward, past these refusals.
    if (column <= ColumnYear && IsBlank(form_.FieldValue(field)) && !row.HoldsItem()) {
      grid_.KeepText();
    }
    return ShowBalance();
  }

  grid_.AcceptField(field);
  if (column == ColumnCheckNumber) CheckNumberColumn(row);
  if (column == ColumnDepositAmount) DepositAmountColumn(row);
  SetFieldTypes();
  grid_.ShowFields();
  ShowBalance();
  // Scrolling comes last, because it puts other lines into the rows that were worked on above.
  ScrollAtEdge(field);
}

void ItemEntry::CheckNumberColumn(ItemRow& row) {
  // With a check number the row is a check, so a deposit number it was given earlier is handed
  // back before it is cleared.
  if (row.IsCheck()) {
    numbers_.ReturnTransactionNumber(row.DepositNumber());
    row.DepositNumber() = "";
    return;
  }
  row.CheckAmount() = "";
  // A blank check number makes a dated row a deposit at once. During a save it must not, or an
  // unfinished row would become an item.
  if (!SaveRequested() && IsDigits(row.Date())) NumberDeposit(row);
}

void ItemEntry::DepositAmountColumn(ItemRow& row) {
  if (!IsBlank(row.DepositAmount())) return NumberDeposit(row);
  if (IsBlank(row.DepositNumber())) return;

  // No deposit after all: back to the check number.
  numbers_.ReturnTransactionNumber(row.DepositNumber());
  row.DepositNumber() = "";
  if (!SaveRequested()) state_.FieldExitKey = ExitUp;
}

void ItemEntry::NumberDeposit(ItemRow& row) {
  if (!IsBlank(row.DepositNumber())) return;
  // AllItems writes the window to the work file first, so numbers on the rows in view count as
  // taken. Once none is left the field stays blank, and SetFieldTypes opens it for typing.
  row.DepositNumber() =
      numbers_.TakeNextTransactionNumber(grid_.AllItems(), store_.ReadLaterItems());
}

void ItemEntry::AfterField() {
  if (!grid_.DropRefusedText()) return;
  SetFieldTypes();
  ShowBalance();
}

void ItemEntry::PageKey() {
  const int field = state_.CurrentField;
  // Refused text has to go before the grid moves, while the field still belongs to the row it was
  // typed in.
  grid_.DropRefusedText();
  ShowBalance();
  PageItemGrid();

  // The cursor stays, even where the row that came under it would not have let it in.
  if (Shape.ColumnOf(field) > ColumnYear) form_.Spec(field).FieldType = FieldTypeNumber;
  ItemGridBeforeField();
  state_.EntryText = form_.FieldValue(field).Text();
}

bool ItemEntry::MaySave(const BeginningItems& items) {
  const std::optional<RefusedItem> refused =
      CheckAllItems(items, store_.ReadLaterItems(), account_.StatementDate());
  if (!refused) return true;
  grid_.BringIntoView(refused->line);
  SetFieldTypes();
  messages_.ShowFieldMessage(refused->message);
  console_.Beep();
  return false;
}

// The types follow from what the rows hold, and so are right after every move of the grid.
void ItemEntry::SetFieldTypes() {
  for (int number = 1; number <= Shape.rows; ++number) {
    const ItemRow& row = grid_.RowAt(number);
    const bool dated = !IsBlank(row.Month());
    const bool deposit = !IsBlank(row.DepositNumber()) || !IsBlank(row.DepositAmount());
    const auto open_if = [&](bool open, ItemColumn column) {
      form_.Spec(Shape.FieldAt(number, column)).FieldType = open ? FieldTypeNumber : FieldTypeKeep;
    };
    // A row with only a date opens just the check number. Once 1041 is entered there, the check
    // amount opens too, and both deposit fields stay closed.
    open_if(dated && !deposit, ColumnCheckNumber);
    open_if(row.IsCheck(), ColumnCheckAmount);
    open_if(numbers_.RunOut() && dated && !row.IsCheck() && IsBlank(row.DepositNumber()),
            ColumnDepositNumber);
    open_if(deposit, ColumnDepositAmount);
  }
}

void ItemEntry::ShowBalance() const {
  ShowBeginningItemsBalance(console_, account_, grid_.UnreconciledTotal());
}

void ItemEntry::ScrollAtEdge(int field) {
  // Backward from the first field the cursor stays by itself.
  const int first_field = Shape.FieldAt(1, form_.DayFirst() ? ColumnDay : ColumnMonth);
  if (field == first_field && state_.FieldExitKey == ExitUp && grid_.HasLinesAbove()) {
    PageItemGrid();
  } else if (field == Shape.LastField() && state_.FieldExitKey == ExitForward &&
             state_.EditExitCode == EditDone && !SaveRequested()) {
    PageItemGrid();
    // With 11 rows of 7 fields, 77 - 7 = 70, and the step forward lands on 71, the first field of
    // row 11.
    state_.CurrentField = field - Shape.columns;  // the engine moves on into the last row
  }
}

void ItemEntry::PageItemGrid() {
  const int lines = grid_.ComputeScrollAmount(state_.FieldExitKey);
  if (lines == 0) return console_.Sound(NoScrollTone);
  messages_.ShowFieldMessage("Paging...");
  grid_.Scroll(lines);
  SetFieldTypes();
  messages_.Clear();
}

}  // namespace checkbook
