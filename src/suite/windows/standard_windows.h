/*
 * Declares the frame, messages and error dialogs that a program shows, built on a screen, a
 * keyboard and a clock handed in from outside.
 */
#pragma once

#include "runtime/clock.h"
#include "runtime/windows.h"

namespace checkbook {

class StandardWindows final : public Windows {
 public:
  StandardWindows(Screen& screen, Keyboard& keyboard, const Clock& clock)
      : screen_{screen}, keyboard_{keyboard}, clock_{clock} {}

  void DrawScreenFrame(Colours frame, std::uint8_t border_colour, std::string_view company_code,
                       std::string_view title) override;
  void ShowRowMessage(int row, std::string_view text) override;
  void DrawWindow(Colours colours, Area area) override;
  void ShowErrorWindow(ErrorNumber number, const FileRequest& last_request,
                       std::string_view company_code) override;
  Key ErrorPrompt(ErrorNumber number) override;

 private:
  void PrintAt(int row, int column, std::string_view text);
  void Alert();

  // These are references, so all three objects must outlive this one. The current colours live in
  // the screen, not here.
  Screen& screen_;
  Keyboard& keyboard_;
  const Clock& clock_;
};

}  // namespace checkbook
