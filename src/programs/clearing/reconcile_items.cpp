/*
 * Keeps the items offered for clearing in a work file, with a running total of the marked ones,
 * and carries changed marks back to the checkbook master file. Collect must run first: it numbers
 * the items and remembers their marks and the file's stamp, which StoreMarks needs to find what
 * was changed here and what others did. Pages are cut from the work file by item number. Single
 * and general marking both go through RewriteMark, which keeps file and total together.
 */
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
  // The blanks go in front of a deposit and behind a withdrawal, so both lines have the same
  // length and the type falls in the same column.
  return Join(DisplayDate(item.TransactionDate()), Blanks(4),
              Blanks(item.IsDeposit() ? ColumnPairWidth : 0), item.TransactionNumber(), "  ",
              RightAligned(item.Amount(), AmountWidth),
              Blanks(item.IsWithdrawal() ? ColumnPairWidth : 0), "  ", TypeText(item.EntryType()));
}

// A marked withdrawal of 100.00 counts as 100.00 and a marked deposit of 30.00 as -30.00, together
// 70.00 to take off the last balance. Unmarked items count as zero.
Money ShareOfClearedTotal(const ItemWorkRecord& item) {
  if (!item.IsCleared()) return {};
  const Money amount = Money::Parse(item.Amount());
  return item.IsDeposit() ? -amount : amount;
}

char MarkOf(const OpenItemRecord& item) { return item.IsCleared() ? 'Y' : 'N'; }

// What tells the items of a list apart, and what a save may change in them.
std::string IdentityAndMark(const OpenItemRecord& item) {
  return Join(item.Identity(), MarkOf(item));
}

}  // namespace

void ReconcilePage::Add(const ItemWorkRecord& item) {
  lines.push_back({FormatReconcileItem(item), item.IsCleared()});
  ItemKeys.emplace_back(item.ItemNumber());
}

void ReconcilePage::AddMoreLine() {
  lines.push_back({"More ..."});
  // The empty key is what IsMoreLine recognises, and it keeps ItemKeys in step with lines.
  ItemKeys.emplace_back();
}

bool ReconcileItems::Collect(std::string_view account, std::string_view NewStatementDate) {
  account_ = account;
  statement_date_ = NewStatementDate;
  collected_marks_.clear();
  cleared_total_ = {};
  collected_stamp_ = files_.master.Stamp();  // before the walk, so that a write during it counts
  ItemWorkRecord& copy = files_.item_work.Record();
  int count = 0;
  ForEachOfAccount(files_.master, account_, [&](const CheckbookMasterRecord& item) {
    // Only qualifying items are counted. Past the limit the walk goes on counting but writes
    // nothing more, and the count then makes the result false.
    if (!Qualifies(item) || ++count > LastItemNumber) return;
    copy.Image() = item.Image();
    // The seventh item gets "00007". Zero filling makes the order of the text that of the numbers,
    // and the number is also the item's place in collected_marks_.
    copy.ItemNumber() = ZeroFilled(count, copy.ItemNumber().Width());
    RequireWritten(files_.CallItemWorkFile(OpInsert));
    collected_marks_ += MarkOf(copy);
    cleared_total_ += ShareOfClearedTotal(copy);
  });
  return count <= LastItemNumber;
}

bool ReconcileItems::Qualifies(const OpenItemRecord& item) const {
  // The statement's own date is included. Collect and StoredMarks share this test, so that they
  // can be compared.
  return !IsBlank(item.Amount()) && item.IsPosted() && item.TransactionDate() <= statement_date_;
}

bool ReconcileItems::WasCollectedCleared(const ItemWorkRecord& item) const {
  // Item numbers start at 1, the marks at index 0.
  return collected_marks_.at(static_cast<std::size_t>(WholeNumber(item.ItemNumber()) - 1)) == 'Y';
}

ReconcilePage ReconcileItems::FirstPage() {
  ReconcilePage page;
  FillPage(page, OpGetFirst);
  return page;
}

ReconcilePage ReconcileItems::PageAfter(std::string_view item_number) {
  // This read puts the file at the given item, from which OpGetNext then goes on to the one after
  // it.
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
  // RewriteMark works on the record in the file's buffer, which the walk has just read.
  ForEachRecord(files_.item_work, [&](const ItemWorkRecord&) { RewriteMark(cleared); });
}

// Every mark is set here, so the total cannot part from the file.
void ReconcileItems::RewriteMark(bool cleared) {
  ItemWorkRecord& item = files_.item_work.Record();
  // The old share goes out before the flag changes and the new one comes in after it. Marking a
  // withdrawal of 50.00 takes off 0 and adds 50.00; where the mark stays the same, the two cancel
  // out.
  cleared_total_ -= ShareOfClearedTotal(item);
  item.ClearedFlag() = cleared ? "Y" : "N";
  cleared_total_ += ShareOfClearedTotal(item);
  RequireWritten(files_.CallItemWorkFile(OpUpdate));
}

// A mark that was not changed here is not written, so that it cannot undo another station's.
SaveOutcome ReconcileItems::StoreMarks(std::string_view LastStatementDate) {
  // The early returns and any exception leave this unit without its Commit.
  UnitOfWork unit{files_.gateway.Run().runtime};
  // A copy, because ReadBankAccount overwrites the control record.
  const BankControlRecord listed_account = files_.control.Record();
  const bool gone = files_.ReadBankAccount(account_) != StatusOk;
  const bool closed = !gone && files_.control.Record().StatementDate() != LastStatementDate;
  files_.control.Record() = listed_account;  // the totals on the screen go on from it
  if (gone) return SaveOutcome::AccountGone;
  if (closed) return SaveOutcome::StatementClosed;
  // Taken before the loop, so that the updates made there do not count as another station's.
  const bool untouched = files_.master.Stamp() == collected_stamp_;

  CheckbookMasterRecord& stored = files_.master.Record();
  ForEachRecord(files_.item_work, [&](const ItemWorkRecord& item) {
    if (item.IsCleared() == WasCollectedCleared(item)) return;
    // The image supplies the key for the read, which then brings in the record as it is stored
    // now. Only its ClearedFlag is changed, so what others did to the rest of it stays. An item
    // deleted meanwhile is passed over; it is then missing from StoredMarks, and the outcome is
    // SavedWithOthers.
    stored.Image() = item.Image();
    if (files_.CallMasterFile(OpGetEqual) != StatusOk) return;
    stored.ClearedFlag() = item.ClearedFlag();
    RequireWritten(files_.CallMasterFile(OpUpdate));
  });
  // Where nobody else has written CBMAST since the collection, it holds the list's marks now.
  const bool as_listed = untouched || StoredMarks() == ListedMarks();
  unit.Commit();
  return as_listed ? SaveOutcome::Saved : SaveOutcome::SavedWithOthers;
}

std::string ReconcileItems::ListedMarks() {
  std::string marks;
  ForEachRecord(files_.item_work,
                [&marks](const ItemWorkRecord& item) { marks += IdentityAndMark(item); });
  return marks;
}

// Walks the master file as Collect did, so unchanged items come in the order of the work file and
// the two texts can be compared as a whole.
std::string ReconcileItems::StoredMarks() {
  std::string marks;
  ForEachOfAccount(files_.master, account_, [&](const CheckbookMasterRecord& item) {
    if (Qualifies(item)) marks += IdentityAndMark(item);
  });
  return marks;
}

// The key is set in the file's record, where the read looks for it, and the item found is left
// there for the caller.
void ReconcileItems::Read(std::string_view item_number) {
  files_.item_work.Record().ItemNumber() = item_number;
  if (files_.CallItemWorkFile(OpGetEqual) != StatusOk) throw RunTimeError{ErrorItemReread};
}

}  // namespace checkbook
