/*
 * Draws the frame, message rows, bordered windows and error dialogs of a text screen, and waits
 * for the keys that answer an error. Text goes out through PrintAt in whatever colours the screen
 * has at that moment, so colours are set first. DrawWindow leaves its colours set, and
 * ShowErrorWindow relies on that for its lines before it puts back the image and colours it found.
 * Both error routines call Alert between drawing and waiting.
 */
#include "suite/windows/standard_windows.h"

#include <string>

#include "frame/code_page.h"
#include "frame/console.h"
#include "frame/dates.h"
#include "frame/text.h"

namespace checkbook {
namespace {

constexpr Colours ErrorColours{15, 4};
// The height is the nine lines of ShowErrorWindow plus two borders: rows 8 and 18 hold the
// borders, rows 9 to 17 the text. A further line needs a greater height.
constexpr Area ErrorArea{.top = 8, .left = 6, .width = 70, .height = 11};

std::string_view OperationName(FileOperation operation) {
  switch (operation) {
    case OpInitialize: return "initialize";
    case OpOpen: return "open";
    case OpClose: return "close";
    case OpInsert: return "insert";
    case OpUpdate: return "rewrite";
    case OpDelete: return "delete";
    case OpCreate: return "create";
    case OpBeginTransaction: return "begin posting";
    case OpEndTransaction: return "end posting";
    default: return "read";
  }
}

// Without the length byte that OpBeginTransaction puts in front.
std::string_view BareName(std::string_view name) {
  return !name.empty() && name.front() < ' ' ? name.substr(1) : name;
}

}  // namespace

void StandardWindows::DrawScreenFrame(Colours frame, std::uint8_t border_colour,
                                      std::string_view company_code, std::string_view title) {
  const Colours before = screen_.CurrentColours();
  std::string heading = Fit(Centred(title, ScreenColumns), ScreenColumns);
  if (!company_code.empty()) Overwrite(heading, 2, Join("Company ", company_code));
  Overwrite(heading, 72, DisplayDate(RecordDate(clock_.Now())));
  screen_.SetColours(frame);
  PrintAt(1, 1, heading);
  // The rule takes the background that was current before the call, not that of the frame.
  screen_.SetColours({border_colour, before.background});
  PrintAt(2, 1, RuleOf("─", ScreenColumns));
  screen_.SetColours(before);
}

// Text wider than the screen is cut at the last double space that starts no later than offset
// ScreenColumns. The part before it then fits, so the recursion goes just one row up; the rest
// goes on this row.
void StandardWindows::ShowRowMessage(int row, std::string_view text) {
  if (Length(text) > ScreenColumns) {
    const std::size_t sentence_end = text.rfind("  ", ScreenColumns);
    if (sentence_end == std::string_view::npos) return PrintAt(row - 1, 1, text);
    ShowRowMessage(row - 1, text.substr(0, sentence_end));
    text = TrimLeft(text.substr(sentence_end));
  }
  // With 80 columns, 61 characters start at column 10, leaving 9 blanks before and 10 after.
  PrintAt(row, (ScreenColumns - Length(text)) / 2 + 1, text);
}

void StandardWindows::DrawWindow(Colours colours, Area area) {
  const int bottom = area.top + area.height - 1;
  const int inside = area.width - 2;
  screen_.SetColours(colours);
  PrintAt(area.top, area.left, Glyphs("┌") + RuleOf("─", inside) + Glyphs("┐"));
  for (int row = area.top + 1; row < bottom; ++row) {
    PrintAt(row, area.left, Glyphs("│") + Blanks(inside) + Glyphs("│"));
  }
  PrintAt(bottom, area.left, Glyphs("└") + RuleOf("─", inside) + Glyphs("┘"));
}

void StandardWindows::ShowErrorWindow(ErrorNumber number, const FileRequest& last_request,
                                      std::string_view company_code) {
  const ScreenImage covered = screen_.SaveTextScreen();
  const Colours before = screen_.CurrentColours();
  screen_.ShowCursor(false);
  DrawWindow(ErrorColours, ErrorArea);

  const std::string lines[] = {
      Join("Error ", FormatNumber(number)),
      Join(ReasonOf(number), '.'),
      "",
      Join("Company         ", company_code),
      Join("Last file       ", BareName(last_request.FileName)),
      Join("Last operation  ", FormatNumber(last_request.FileOp), " (",
           OperationName(last_request.FileOp), ')'),
      Join("Status          ", FormatNumber(last_request.FileStatus), '/',
           FormatNumber(last_request.FileSubStatus)),
      "",
      "Press <Enter> or <Esc> to go on.",
  };
  int row = ErrorArea.top;
  for (const std::string& line : lines) {
    // Text begins in column 8 and is 66 wide, so a blank separates it from the borders in columns
    // 6 and 75.
    PrintAt(++row, ErrorArea.left + 2, Fit(line, ErrorArea.width - 4));
  }

  Alert();
  for (Key key{}; key != KeyEnter && key != KeyEsc;) key = keyboard_.AwaitKey();
  screen_.RestoreTextScreen(covered);
  screen_.SetColours(before);
}

Key StandardWindows::ErrorPrompt(ErrorNumber number) {
  ShowRowMessage(LastWorkRow, ErrorLine(number));
  ShowRowMessage(StatusRow, "Press <Esc> to end the program, or any other key to try again.");
  Alert();
  return keyboard_.AwaitKey();
}

void StandardWindows::PrintAt(int row, int column, std::string_view text) {
  screen_.Locate({row, column});
  screen_.Print(text);
}

// Keys typed before an error appeared must not dismiss it.
void StandardWindows::Alert() {
  screen_.Sound(BeepTone);
  while (keyboard_.PollKey()) {
  }
}

}  // namespace checkbook
