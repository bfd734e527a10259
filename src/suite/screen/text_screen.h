#pragma once

#include "runtime/screen.h"

namespace checkbook {

// The screen as a buffer of characters and colours. A terminal, or a test, adds the speaker and
// shows the buffer.
class TextScreen : public Screen {
 public:
  void Locate(Position position) override;
  Position Cursor() const override;
  void ShowCursor(bool visible) override { cursor_visible_ = visible; }
  void SetColours(Colours colours) override { colours_ = colours; }
  Colours CurrentColours() const override { return colours_; }
  void Print(std::string_view text) override;
  void Clear() override;
  ScreenImage SaveTextScreen() const override { return image_; }
  void RestoreTextScreen(const ScreenImage& image) override { image_ = image; }

  const ScreenImage& Image() const { return image_; }
  bool CursorVisible() const { return cursor_visible_; }

 private:
  ScreenImage image_;
  int cursor_ = 0;  // cells from the top left; one past the last when that has been written
  Colours colours_;
  bool cursor_visible_ = false;
};

}  // namespace checkbook
