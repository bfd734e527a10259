/*
 * BeginField saves a field's value and DropRefusedText puts it back, unless KeepText has ended the
 * edit in between; LayRowOver ties a row to its record.
 */
#include "engine/field_grid.h"

#include <utility>

namespace checkbook {

void FieldGrid::BeginField(int field) {
  // A second call after a refusal must not save the refused text over the earlier value.
  if (field == field_in_edit_) return;
  field_in_edit_ = field;
  value_before_edit_ = form_.FieldValue(field).Text();
  if (shape_.RowOf(field) > 1) {
    form_.DuplicateValue(field) = form_.FieldValue(field - shape_.columns);
  }
}

bool FieldGrid::DropRefusedText() {
  const std::optional<int> field = std::exchange(field_in_edit_, std::nullopt);
  if (!field) return false;
  form_.FieldValue(*field) = value_before_edit_;
  form_.ShowFieldValue(*field);
  return true;
}

void FieldGrid::ShowFields() const {
  for (int field = shape_.first_field; field <= shape_.LastField(); ++field) {
    form_.ShowFieldValue(field);
  }
}

void FieldGrid::LayRowOver(int row, Field record) {
  std::size_t position = 1;
  for (int column = 1; column <= shape_.columns; ++column) {
    const int field = shape_.FieldAt(row, column);
    const std::size_t width = form_.FieldValue(field).View().size();
    form_.LayOver(field, record.Part(position, width));
    // Widths 4 and 6 take positions 1 to 4 and 5 to 10.
    position += width;
  }
}

}  // namespace checkbook
