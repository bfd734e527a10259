/*
 * Decides which entries and items are refused, without changing them. One path judges a single
 * field against its row as it is entered; the other goes over all items before a save, since a
 * line may have left the window with fields unvisited. An empty optional accepts, while a text
 * refuses, even an empty one, which gives no reason on screen.
 */
#include "programs/opnitems/item_checks.h"

#include <set>

#include "frame/dates.h"
#include "programs/opnitems/item_grid_form.h"

namespace checkbook {
namespace {

constexpr const char* NoCheckAmount = "You must enter an amount for this check";
constexpr const char* CheckNumberOnDeposit = "A deposit amount cannot have a check #";
constexpr const char* DateTooLate = "This date is greater than the statement";
constexpr const char* DateEmpty = "This date may not be left empty";
constexpr const char* NoSuchDate = "This date does not exist";
constexpr const char* NoNumber = "You must enter a number for this item";

// A blank part passes only while the row has no item and its date is blank throughout. With month
// 03 typed and the day blank, the refusal carries no text.
Refusal CheckDatePart(const ItemRow& row, std::string_view part) {
  if (!IsBlank(part)) return std::nullopt;
  if (row.HoldsItem()) return DateEmpty;
  if (!IsBlank(row.Date())) return "";
  return std::nullopt;
}

Refusal CheckYear(const ItemRow& row, std::string_view statement_date, bool save_requested) {
  if (Refusal refusal = CheckDatePart(row, row.Year())) return refusal;
  // RecordDate turns MMDDYY into YYMMDD, so that text order follows month and day within a year:
  // 031599 becomes 990315, later than a statement of 990228.
  if (RecordDate(row.Date()) > statement_date) return DateTooLate;
  // A blank date gets by only during a save; otherwise the digit test below refuses it.
  if (IsBlank(row.Date()) && save_requested) return std::nullopt;
  if (!IsDigits(row.Date())) return DateEmpty;
  return std::nullopt;
}

// Paging leaves the cursor in its column, whatever kind of row comes to lie under it.
Refusal CheckFitsRow(const ItemRow& row, std::string_view value) {
  if (IsBlank(value)) return std::nullopt;
  if (!IsDigits(row.Date())) return DateEmpty;
  if (row.IsCheck() && !IsBlank(row.DepositAmount())) return CheckNumberOnDeposit;
  if (!row.IsCheck() && !IsBlank(row.CheckAmount())) return NoNumber;
  return std::nullopt;
}

Refusal CheckItem(const ItemWorkRecord& item, std::string_view statement_date) {
  // A deposit without an amount counts as an erased line and passes; a check without one is
  // refused.
  if (IsBlank(item.Amount())) return item.IsWithdrawal() ? Refusal{NoCheckAmount} : std::nullopt;
  if (item.EntryType() != BeginningItemType) return std::nullopt;
  if (!IsValidDate(item.TransactionDate())) return NoSuchDate;
  if (item.TransactionDate() > statement_date) return DateTooLate;
  if (IsBlank(item.TransactionNumber())) return NoNumber;
  return std::nullopt;
}

// "Check 1234", however the number is padded.
std::string NameOf(const OpenItemRecord& item) {
  std::string_view number = Trim(item.TransactionNumber());
  while (number.starts_with('0')) number.remove_prefix(1);
  // The leading word keeps check 12 and deposit 12 apart, so both may be listed.
  return Join(item.IsWithdrawal() ? "Check " : "Deposit ", number);
}

}  // namespace

Refusal CheckItemField(const ItemRow& row, int column, std::string_view statement_date,
                       bool save_requested) {
  switch (column) {
    case ColumnMonth: return CheckDatePart(row, row.Month());
    case ColumnDay: return CheckDatePart(row, row.Day());
    case ColumnYear: return CheckYear(row, statement_date, save_requested);
    case ColumnCheckNumber: return CheckFitsRow(row, row.CheckNumber());
    case ColumnCheckAmount:
      if (row.IsCheck() && IsBlank(row.CheckAmount())) return NoCheckAmount;
      return CheckFitsRow(row, row.CheckAmount());
    case ColumnDepositNumber:
      if (row.IsCheck() && !IsBlank(row.DepositNumber())) return CheckNumberOnDeposit;
      return CheckFitsRow(row, row.DepositNumber());
    default: return CheckFitsRow(row, row.DepositAmount());
  }
}

std::optional<RefusedItem> CheckAllItems(const BeginningItems& items, const LaterItems& later,
                                         std::string_view statement_date) {
  std::set<std::string> seen;
  for (const CheckbookMasterRecord& item : later) seen.insert(NameOf(item));
  int line = 0;
  for (const ItemWorkRecord& item : items) {
    ++line;
    if (const Refusal refusal = CheckItem(item, statement_date)) return RefusedItem{line, *refusal};
    // A line without an amount claims no number, yet it was counted above, so the reported line
    // still matches the grid's own numbering.
    if (!IsBlank(item.Amount()) && !seen.insert(NameOf(item)).second) {
      return RefusedItem{line, NameOf(item) + " is listed twice"};
    }
  }
  return std::nullopt;
}

}  // namespace checkbook
