/*
 * Moves items between the rows on screen and a work file that holds one record for each line. The
 * window base reaches that file through ReadLine and WriteLine. Loading, reading and writing share
 * work_, the file's own record buffer, so each of them has to fill it or seek its line anew.
 */
#include "programs/opnitems/item_grid.h"

#include "frame/dates.h"
#include "programs/opnitems/item_grid_form.h"

namespace checkbook {
namespace {

// Leading zeros let the key's text order follow the line order: 00002 comes before 00010.
std::string FormatItemNumber(int line) { return ZeroFilled(line, 5); }

ItemRow RowOf(const OpenItemRecord& item) {
  ItemRow row;
  row.Date() = TypedDate(item.TransactionDate());
  (item.IsWithdrawal() ? row.CheckNumber() : row.DepositNumber()) = item.TransactionNumber();
  (item.IsWithdrawal() ? row.CheckAmount() : row.DepositAmount()) =
      RightAligned(item.Amount(), AmountWidth);
  return row;
}

}  // namespace

ItemGrid::ItemGrid(Form& form, DataFiles& files)
    : RowWindow{form, ItemGridShape, LastItemNumber},
      files_{files},
      work_{files.item_work.Record()} {}

void ItemGrid::LoadBeginningItems(const std::vector<CheckbookMasterRecord>& items) {
  for (const CheckbookMasterRecord& item : items) {
    if (IsBlank(item.Amount())) continue;
    const int line = AppendLine(RowOf(item));
    MarkUsed(line);
    // The whole image goes in first, as the description and item number must replace the ones it
    // brings.
    work_.Image() = item.Image();
    work_.Description() = "Initial item number";
    work_.ItemNumber() = FormatItemNumber(line);
    RequireWritten(files_.CallItemWorkFile(OpInsert));
  }
}

Money ItemGrid::UnreconciledTotal() const {
  const DebitAndCredit totals = Totals();
  // Checks are the credit side here: 150.00 of checks and 40.00 of deposits give 110.00.
  return totals.credit - totals.debit;
}

BeginningItems ItemGrid::AllItems() {
  // Rows in view may be newer than their records, so they are written before the file is read.
  WriteWindowLines();
  BeginningItems items;
  ForEachRecord(files_.item_work, [&items](const ItemWorkRecord& item) { items.push_back(item); });
  return items;
}

ItemRow ItemGrid::ReadLine(int line) {
  SeekItem(line, ErrorItemReread);
  return RowOf(work_);
}

void ItemGrid::WriteLine(int line, const ItemRow& row, bool is_new) {
  if (is_new) {
    work_ = {};
    work_.ItemNumber() = FormatItemNumber(line);
  } else {
    // Fetching the record first keeps the fields that a row does not carry, such as the
    // description.
    SeekItem(line, ErrorWorkFile);
  }
  work_.EntryClass() = row.IsCheck() ? "W" : "D";
  work_.EntryType() = BeginningItemType;
  work_.TransactionNumber() = row.IsCheck() ? row.CheckNumber() : row.DepositNumber();
  work_.Amount() = row.IsCheck() ? row.CheckAmount() : row.DepositAmount();
  work_.TransactionDate() = RecordDate(row.Date());
  work_.EffectiveDate() = work_.TransactionDate();
  RequireWritten(files_.CallItemWorkFile(is_new ? OpInsert : OpUpdate));
}

void ItemGrid::SeekItem(int line, ErrorNumber error) {
  work_.ItemNumber() = FormatItemNumber(line);
  if (files_.CallItemWorkFile(OpGetEqual) != StatusOk) throw RunTimeError{error};
}

}  // namespace checkbook
