/*
 * Gives the programs their screen output, messages and key prompts on top of the runtime. Colours
 * and company code come from the system settings once these are taken, and from defaults before
 * that. Prompts show their text first, then drop keys already typed, and then wait.
 */
#include "frame/console.h"

#include "frame/code_page.h"
#include "frame/text.h"

namespace checkbook {

std::string_view Console::CompanyCode() const {
  return settings_ != nullptr ? settings_->CompanyCode() : "";
}

Colours Console::ColoursOf(ColourSet set) const {
  return settings_ != nullptr ? settings_->Get(set) : Colours{};
}

void Console::PrintAt(int row, int column, std::string_view text) {
  runtime_.screen.Locate({row, column});
  Print(text);
}

void Console::BlankLine(int row) {
  PrintAt(row, 1, Blanks(ScreenColumns - 1));
  runtime_.screen.Locate({row, 1});
}

void Console::ClearScreen() {
  SetNormalColours();
  runtime_.screen.Clear();
}

void Console::ShowNewScreen() {
  ClearScreen();
  const std::uint8_t border = settings_ != nullptr ? settings_->Get(SystemRecord::BorderColour) : 0;
  runtime_.windows.DrawScreenFrame(ColoursOf(FrameColours), border, CompanyCode(),
                                   block_.ScreenTitle);
}

void Console::ClearStatusLines() {
  // BlankLine uses the colours in force, so the normal ones must come before it and the message
  // colours after.
  SetNormalColours();
  BlankLine(LastWorkRow);
  BlankLine(StatusRow);
  SetMessageColours();
}

void Console::ShowMessage(int row, std::string_view text) {
  runtime_.windows.ShowRowMessage(row, text);
}

void Console::ShowStatusMessage(std::string_view text) {
  ClearStatusLines();
  ShowMessage(StatusRow, text);
}

Key Console::ShowMessageAndWait(std::string_view text) {
  ShowStatusMessage(text);
  // Flushed only now, so that a key typed ahead cannot dismiss a message nobody has seen.
  FlushKeys();
  const Key key = WaitForEnterOrEsc();
  ClearStatusLines();
  return key;
}

YesNoAnswer Console::ConfirmYesNo(int row, std::string_view question) {
  // For 63 characters, column is 8 and end is 71: the block stands at 73 and "(Y/N)" fills 76 to
  // 80.
  const int column = (ScreenColumns - Length(question)) / 2;
  const int end = column + Length(question);
  PrintAt(row, column, question);
  ShowAnswerBlock(row, end + 2);
  PrintAt(row, end + 5, "(Y/N)");
  Sound(NoticeTone);
  const YesNoAnswer answer = WaitForYesNo();
  // The 10 extra blanks reach from the question's end through "(Y/N)". ShowAnswerBlock has left
  // the normal colours in force, so the erasing is done in those.
  PrintAt(row, column, Blanks(Length(question) + 10));
  return answer;
}

void Console::ShowAnswerBlock(int row, int column) {
  SetColours(ColoursOf(DataColours).Blinking());
  PrintAt(row, column, Glyphs("█"));
  SetNormalColours();
}

YesNoAnswer Console::WaitForYesNo() {
  FlushKeys();
  for (;;) {
    // Small letters count as well.
    const Key key = UpperCase(WaitForKey());
    if (key == 'Y') return YesNoAnswer::Yes;
    if (key == 'N') return YesNoAnswer::No;
    if (key == KeyEsc) return YesNoAnswer::Escape;
  }
}

Key Console::WaitForEnterOrEsc() {
  for (;;) {
    const Key key = WaitForKey();
    if (key == KeyEnter || key == KeyEsc) return key;
    Beep();
  }
}

void Console::FlushKeys() {
  while (runtime_.keyboard.PollKey()) {
  }
}

}  // namespace checkbook
