#include "programs/clearing/reconcile_items.h"

#include "files/unit_of_work.h"
#include "frame/dates.h"
#include "reports/type_text.h"

namespace checkbook {
namespace {

// A page that has this many lines gets its closing "More ...".
constexpr int FullPageLines = 249;

// Withdrawals stand in the left pair of columns, deposits in the right.
std::string FormatReconcileItem(const ItemWorkRecord& item) {
  constexpr int ColumnPairWidth = 24;
  return Join(DisplayDate(item.TransactionDate()), Blanks(4),
              Blanks(item.IsDeposit() ? ColumnPairWidth : 0), item.TransactionNumber(), "  ",
              RightAligned(item.Amount(), AmountWidth),
              Blanks(item.IsWithdrawal() ? ColumnPairWidth : 0), "  ", TypeText(item.EntryType()));
}

Money ShareOfClearedTotal(const ItemWorkRecord& item) {
  if (!item.IsCleared()) return {};
  const Money amount = Money::Parse(item.Amount());
  return item.IsDeposit() ? -amount : amount;
}

}  // namespace

void ReconcilePage::Add(const ItemWorkRecord& item) {
  lines.push_back({FormatReconcileItem(item), item.IsCleared()});
  ItemKeys.emplace_back(item.ItemNumber());
}

void ReconcilePage::AddMoreLine() {
  lines.push_back({"More ..."});
  ItemKeys.emplace_back();
}

bool ReconcileItems::Collect(std::string_view account, std::string_view NewStatementDate) {
  ItemWorkRecord& copy = files_.item_work.Record();
  int count = 0;
  ForEachOfAccount(files_.master, account, [&](const CheckbookMasterRecord& item) {
    if (IsBlank(item.Amount()) || !item.IsPosted()) return;
    if (item.TransactionDate() > NewStatementDate || ++count > LastItemNumber) return;
    copy.Image() = item.Image();
    copy.ItemNumber() = ZeroFilled(count, copy.ItemNumber().Width());
    RequireWritten(files_.CallItemWorkFile(OpInsert));
    cleared_total_ += ShareOfClearedTotal(copy);
  });
  return count <= LastItemNumber;
}

ReconcilePage ReconcileItems::FirstPage() {
  ReconcilePage page;
  FillPage(page, OpGetFirst);
  return page;
}

ReconcilePage ReconcileItems::PageAfter(std::string_view item_number) {
  Read(item_number);
  ReconcilePage page;
  page.AddMoreLine();
  FillPage(page, OpGetNext);
  return page;
}

void ReconcileItems::FillPage(ReconcilePage& page, FileOperation first_read) {
  const auto has_room = [&page](const ItemWorkRecord&) { return page.PickCount() < FullPageLines; };
  ForEachWhile(files_.item_work, first_read, 0, has_room,
               [&page](const ItemWorkRecord& item) { page.Add(item); });
  if (page.PickCount() == FullPageLines) page.AddMoreLine();
}

void ReconcileItems::ToggleClearedItem(std::string_view item_number, bool cleared) {
  Read(item_number);
  if (files_.item_work.Record().IsCleared() != cleared) RewriteMark(cleared);
}

void ReconcileItems::MarkAllItems(bool cleared) {
  ForEachRecord(files_.item_work, [&](const ItemWorkRecord&) { RewriteMark(cleared); });
}

// Every mark is set here, so the total cannot part from the file.
void ReconcileItems::RewriteMark(bool cleared) {
  ItemWorkRecord& item = files_.item_work.Record();
  cleared_total_ -= ShareOfClearedTotal(item);
  item.ClearedFlag() = cleared ? "Y" : "N";
  cleared_total_ += ShareOfClearedTotal(item);
  RequireWritten(files_.CallItemWorkFile(OpUpdate));
}

void ReconcileItems::StoreMarks() {
  CheckbookMasterRecord& stored = files_.master.Record();
  UnitOfWork unit{files_.gateway.Run().runtime};
  ForEachRecord(files_.item_work, [&](const ItemWorkRecord& item) {
    stored.Image() = item.Image();
    if (files_.CallMasterFile(OpGetEqual) != StatusOk) return;
    stored.ClearedFlag() = item.ClearedFlag();
    RequireWritten(files_.CallMasterFile(OpUpdate));
  });
  unit.Commit();
}

void ReconcileItems::Read(std::string_view item_number) {
  files_.item_work.Record().ItemNumber() = item_number;
  if (files_.CallItemWorkFile(OpGetEqual) != StatusOk) throw RunTimeError{ErrorItemReread};
}

}  // namespace checkbook
