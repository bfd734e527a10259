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
  bool HasLinesAbove() const { return top_line_ > 1; }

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
    return std::clamp(WantedScroll(exit), 1 - top_line_, last_line_ - BottomLine());
  }

  void Scroll(int lines) {
    WriteLeavingRows(lines);
    for (int row = 1; row <= shape_.rows; ++row) {
      if (!IsRow(row - lines)) off_window_ += RowAt(row).Amounts();
    }
    top_line_ += lines;
    ShiftAndLoadRows(lines);
    used_rows_ = stored_lines_ > BottomLine() ? shape_.rows : LastFilledRow();
    ShowFields();
  }

  void BringIntoView(int stored_line) {
    if (!IsRow(stored_line - top_line_ + 1)) {
      Scroll(std::min(stored_line - top_line_, last_line_ - BottomLine()));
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
    top_line_ = 1;
    stored_lines_ = used_rows_ = 0;
    off_window_ = {};
  }

  // For filling the work file after a Reset: returns the number that the row's line is to have.
  int AppendLine(const Row& row) {
    if (IsRow(++stored_lines_)) {
      RowAt(stored_lines_) = row;
    } else {
      off_window_ += row.Amounts();
    }
    return stored_lines_;
  }

  void MarkUsed(int row) { used_rows_ = std::clamp(row, used_rows_, shape_.rows); }

  // Afterwards the work file holds every line as it stands.
  void WriteWindowRows() { WriteRows(1, LastRowToWrite()); }

 private:
  bool IsRow(int row) const { return row >= 1 && row <= shape_.rows; }
  int BottomLine() const { return top_line_ + shape_.rows - 1; }
  int StoredRows() const { return std::min(shape_.rows, stored_lines_ - top_line_ + 1); }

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
        if (used_rows_ < shape_.rows) return 0;
        return stored_lines_ > BottomLine() ? shape_.rows : shape_.rows - 1;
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
      const int line = top_line_ + row - 1;
      WriteLine(line, RowAt(row), line > stored_lines_);
      stored_lines_ = std::max(stored_lines_, line);
    }
  }

  void ShiftAndLoadRows(int lines) {
    const std::vector<Row> before = rows_;
    for (int row = 1; row <= shape_.rows; ++row) {
      if (IsRow(row + lines)) {
        RowAt(row) = before[static_cast<std::size_t>(row + lines - 1)];
      } else {
        RowAt(row) = row <= StoredRows() ? ReadLine(top_line_ + row - 1) : Row{};
        off_window_ -= RowAt(row).Amounts();
      }
    }
  }

  std::vector<Row> rows_;  // the form's fields lie over these
  const int last_line_;
  int top_line_ = 1;      // never more than one past the stored lines
  int stored_lines_ = 0;  // lines 1 to this are in the work file
  int used_rows_ = 0;     // PgDn turns only a page whose last row is in use
  DebitAndCredit off_window_;
};

// Sounds when a window cannot move.
inline constexpr Tone NoScrollTone{1000, 7};

}  // namespace checkbook
