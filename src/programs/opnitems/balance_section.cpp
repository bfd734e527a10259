/*
 * Works out and paints the proof of the opening items. The grid's total comes from the caller and
 * is set against the two balances of the account record, so a repaint needs no state from the last
 * one.
 */
#include "programs/opnitems/balance_section.h"

#include "frame/dates.h"

namespace checkbook {
namespace {

constexpr int LeftColumn = 41;
constexpr int RightColumn = 57;

// A figure may be wider than its place, and must leave nothing behind when it shrinks again.
void ShowFigure(Console& console, int row, int column, Money amount) {
  // The width is 57 - 41 = 16, which takes the left figure right up to where the right one starts.
  console.PrintAt(row, column, Fit(amount.RightJustified(), RightColumn - LeftColumn));
}

}  // namespace

Money ItemsNeeded(const BankControlRecord& account) {
  return Money::Parse(account.BeginningStatementBalance()) -
         Money::Parse(account.CheckbookBalance());
}

void ShowBeginningItemsBalance(Console& console, const BankControlRecord& account,
                               Money unreconciled_total) {
  // A checkbook balance of 900.00, a statement of 1000.00 and items of 60.00 leave 100.00 - 60.00
  // = 40.00 missing, and compute a statement of 960.00.
  const Money BeginningDifference = ItemsNeeded(account) - unreconciled_total;
  const Money ComputedStatementBalance =
      Money::Parse(account.CheckbookBalance()) + unreconciled_total;
  console.SetEmphasisColours();
  console.PrintAt(19, LeftColumn, RightAligned(account.CheckbookBalance(), AmountWidth));
  console.PrintAt(22, RightColumn, RightAligned(account.BeginningStatementBalance(), AmountWidth));
  console.SetNormalColours();
  console.PrintAt(19, 30, DisplayDate(account.StatementDate()));
  ShowFigure(console, 20, LeftColumn, unreconciled_total);
  ShowFigure(console, 20, RightColumn, BeginningDifference);
  ShowFigure(console, 22, LeftColumn, ComputedStatementBalance);
}

}  // namespace checkbook
