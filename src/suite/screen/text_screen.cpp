/*
 * Tracks the cursor as one cell number from 0, which Locate sets, Print advances and Cursor turns
 * back into row and column.
 */
#include "suite/screen/text_screen.h"

#include <algorithm>

namespace checkbook {
namespace {

constexpr int CellCount = ScreenRows * ScreenColumns;

}  // namespace

void TextScreen::Locate(Position position) {
  // Row 2, column 1 gives cell ScreenColumns; row 0 counts as row 1.
  cursor_ = (std::clamp(position.row, 1, ScreenRows) - 1) * ScreenColumns +
            std::clamp(position.column, 1, ScreenColumns) - 1;
}

Position TextScreen::Cursor() const {
  const int cell = std::min(cursor_, CellCount - 1);
  return {cell / ScreenColumns + 1, cell % ScreenColumns + 1};
}

void TextScreen::Print(std::string_view text) {
  for (const char character : text) {
    // Text past the last cell is dropped, without scrolling.
    if (cursor_ == CellCount) return;
    const auto cell = static_cast<std::size_t>(cursor_++);
    image_[cell / ScreenColumns][cell % ScreenColumns] = {character, colours_};
  }
}

void TextScreen::Clear() {
  for (auto& row : image_) row.fill({' ', colours_});
  cursor_ = 0;
}

}  // namespace checkbook
