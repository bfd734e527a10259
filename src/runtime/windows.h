#pragma once

#include <string_view>

#include "runtime/error.h"
#include "runtime/interface.h"
#include "runtime/keyboard.h"
#include "runtime/record_manager.h"
#include "runtime/screen.h"

namespace checkbook {

// A rectangle of the screen, its frame included.
struct Area {
  int top;
  int left;
  int width;
  int height;
};

// The look that all programs of the suite share.
class Windows : public Interface {
 public:
  // Draws the heading on rows 1 and 2 and leaves the cursor at the start of row 3. The colours in
  // force stay so.
  virtual void DrawScreenFrame(Colours frame, std::uint8_t border_colour,
                               std::string_view company_code, std::string_view title) = 0;

  // Centres the text on the row, in the colours in force. A text wider than the screen begins on
  // the row above, and is parted between two sentences if it has them.
  virtual void ShowRowMessage(int row, std::string_view text) = 0;

  // A blank, framed window. Its colours stay in force.
  virtual void DrawWindow(Colours colours, Area area) = 0;

  // Shows the error with the last record operation, waits for Enter or Esc, and puts back what it
  // covered.
  virtual void ShowErrorWindow(ErrorNumber number, const FileRequest& last_request,
                               std::string_view company_code) = 0;

  // Says on the status rows that closing down failed, and returns the key pressed.
  virtual Key ErrorPrompt(ErrorNumber number) = 0;
};

}  // namespace checkbook
