#pragma once

#include <algorithm>
#include <vector>

#include "engine/field_grid.h"
#include "frame/decimal.h"
#include "frame/text.h"

namespace checkbook {

// The two amount columns of a row, or their totals.
struct DebitAndCredit {
  Money debit;
  Money credit;

  void operator+=(DebitAndCredit other) { *this = {debit + other.debit, credit + other.credit}; }
  void operator-=(DebitAndCredit other) { *this = {debit - other.debit, credit - other.credit}; }
};

// A grid as a movable view on the numbered lines of a work file. While a line is in view, its row
// is the truth; it is written when it leaves.
//
// `Row` is a record of one row's fields, with `DebitAndCredit Amounts() const`.
template <typename Row>
class RowWindow : public FieldGrid {
 public:
  RowWindow(Form& form, GridShape shape, int last_line)
      : FieldGrid{form, shape}, rows_(static_cast<std::size_t>(shape.rows)), last_line_{last_line} {
    for (int row = 1; row <= shape.rows; ++row) LayRowOver(row, RowAt(row).Image());
  }

  Row& RowAt(int row) { return rows_.at(static_cast<std::size_t>(row - 1)); }
  bool HasLinesAbove() const { return WindowTopLine > 1; }

  // Only what is out of view is a running sum, and nobody can type into that.
  DebitAndCredit Totals() const {
    DebitAndCredit totals = off_window_;
    for (const Row& row : rows_) totals += row.Amounts();
    return totals;
  }

  void AcceptField(int field) {
    KeepText();
    if (!IsBlank(form_.FieldValue(field))) MarkUsed(shape_.RowOf(field));
  }

  // The lines by which leaving a field that way moves the window; positive is towards the end.
  int ComputeScrollAmount(FieldExit exit) const {
    return std::clamp(WantedScroll(exit), 1 - WindowTopLine, last_line_ - BottomLine());
  }

  void Scroll(int lines) {
    WriteLeavingRows(lines);
    for (int row = 1; row <= shape_.rows; ++row) {
      if (!IsRow(row - lines)) off_window_ += RowAt(row).Amounts();
    }
    WindowTopLine += lines;
    ShiftWindowLines(lines);
    LoadWindowLines(lines);
    UsedRowCount = StoredLineCount > BottomLine() ? shape_.rows : LastFilledRow();
    ShowFields();
  }

  void BringIntoView(int stored_line) {
    if (!IsRow(stored_line - WindowTopLine + 1)) {
      Scroll(std::min(stored_line - WindowTopLine, last_line_ - BottomLine()));
    }
  }

 protected:
  virtual Row ReadLine(int line) = 0;

  // New lines come in order, without gaps.
  virtual void WriteLine(int line, const Row& row, bool is_new) = 0;

  // Starts again with blank rows, on an empty work file.
  void Reset() {
    KeepText();
    std::fill(rows_.begin(), rows_.end(), Row{});
    WindowTopLine = 1;
    StoredLineCount = UsedRowCount = 0;
    off_window_ = {};
  }

  // For filling the work file after a Reset: returns the number that the row's line is to have.
  int AppendLine(const Row& row) {
    if (IsRow(++StoredLineCount)) {
      RowAt(StoredLineCount) = row;
    } else {
      off_window_ += row.Amounts();
    }
    return StoredLineCount;
  }

  void MarkUsed(int row) { UsedRowCount = std::clamp(row, UsedRowCount, shape_.rows); }

  // Afterwards the work file holds every line as it stands.
  void WriteWindowLines() { WriteRows(1, LastRowToWrite()); }

 private:
  bool IsRow(int row) const { return row >= 1 && row <= shape_.rows; }
  int BottomLine() const { return WindowTopLine + shape_.rows - 1; }
  int StoredRows() const { return std::min(shape_.rows, StoredLineCount - WindowTopLine + 1); }

  int LastFilledRow() {
    int row = shape_.rows;
    while (row > 0 && IsBlank(RowAt(row).Image())) --row;
    return row;
  }

  // A stored row counts even when blank: it may have been erased.
  int LastRowToWrite() { return std::max(StoredRows(), LastFilledRow()); }

  int WantedScroll(FieldExit exit) const {
    switch (exit) {
      case ExitPageDown:
        if (UsedRowCount < shape_.rows) return 0;
        return StoredLineCount > BottomLine() ? shape_.rows : shape_.rows - 1;
      case ExitPageUp: return -shape_.rows;
      case ExitForward:
      case ExitSkipRow: return 1;
      case ExitUp: return -1;
      default: return 0;
    }
  }

  void WriteLeavingRows(int lines) {
    if (lines > 0) return WriteRows(1, std::min(lines, shape_.rows));
    const int first_leaving = std::max(1, shape_.rows + lines + 1);
    if (const int last = LastRowToWrite(); last >= first_leaving) {
      WriteRows(std::min(first_leaving, StoredRows() + 1), last);
    }
  }

  void WriteRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
      const int line = WindowTopLine + row - 1;
      WriteLine(line, RowAt(row), line > StoredLineCount);
      StoredLineCount = std::max(StoredLineCount, line);
    }
  }

  void ShiftWindowLines(int lines) {
    const std::vector<Row> before = rows_;
    for (int row = 1; row <= shape_.rows; ++row) {
      RowAt(row) = IsRow(row + lines) ? before[static_cast<std::size_t>(row + lines - 1)] : Row{};
    }
  }

  // Into the rows that the shift has left free.
  void LoadWindowLines(int lines) {
    for (int row = 1; row <= StoredRows(); ++row) {
      if (IsRow(row + lines)) continue;
      RowAt(row) = ReadLine(WindowTopLine + row - 1);
      off_window_ -= RowAt(row).Amounts();
    }
  }

  std::vector<Row> rows_;  // the form's fields lie over these
  const int last_line_;
  int WindowTopLine = 1;    // never more than one past the stored lines
  int StoredLineCount = 0;  // lines 1 to this are in the work file
  int UsedRowCount = 0;     // PgDn turns only a page whose last row is in use
  DebitAndCredit off_window_;
};

// Sounds when a window cannot move.
inline constexpr Tone NoScrollTone{1000, 7};

}  // namespace checkbook
