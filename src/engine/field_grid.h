#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/form.h"

namespace checkbook {

// Where a form's rows of like fields lie among its field numbers. Rows and columns count from 1.
struct GridShape {
  int first_field;
  int columns;
  int rows;

  constexpr int FieldAt(int row, int column) const {
    return first_field + (row - 1) * columns + column - 1;
  }
  constexpr int LastField() const { return FieldAt(rows, columns); }
  constexpr bool Contains(int field) const { return field >= first_field && field <= LastField(); }
  constexpr int RowOf(int field) const { return (field - first_field) / columns + 1; }
  constexpr int ColumnOf(int field) const { return (field - first_field) % columns + 1; }
};

// Those fields, while they are entered.
//
// The engine leaves refused text in a field, trusting that the cursor must pass it again. A row can
// be paged away instead, so the grid takes such text back as soon as the cursor leaves it.
class FieldGrid : public Interface {
 public:
  FieldGrid(Form& form, GridShape shape) : form_{form}, shape_{shape} {}

  // The cursor enters the field, or stays after a refusal. F10 will offer the value above it.
  void BeginField(int field);
  std::string_view ValueBeforeEdit() const { return value_before_edit_; }

  // What the field holds now is to stay.
  void KeepText() { field_in_edit_.reset(); }

  // Otherwise it gets its value from before BeginField again. True when that was so.
  bool DropRefusedText();

  void ShowFields() const;

 protected:
  // Divides the record among the row's fields, in their order.
  void LayRowOver(int row, Field record);

  Form& form_;
  const GridShape shape_;

 private:
  std::optional<int> field_in_edit_;
  std::string value_before_edit_;
};

}  // namespace checkbook
