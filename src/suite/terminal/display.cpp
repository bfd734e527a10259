#include "suite/terminal/display.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/system/command_error.h"
#include "suite/terminal/curses_api.h"

namespace checkbook {
namespace {

constexpr std::array<int, 8> CursesColours = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};
constexpr unsigned HueMask = 7;
constexpr unsigned Bright = 8;
constexpr unsigned Blinking = 16;
constexpr unsigned Blue = 1;

void ChooseUtf8() {
  for (const char* locale : {"C.UTF-8", "en_US.UTF-8", ""}) {
    if (std::setlocale(LC_CTYPE, locale) != nullptr) return;
  }
}

cchar_t CursesCell(Cell cell) {
  const auto [foreground, background] = cell.colours;
  attr_t attributes = (foreground & Blinking) != 0 ? A_BLINK : A_NORMAL;
  int ink = CursesColours[foreground & HueMask];
  if ((foreground & Bright) != 0) {
    if (COLORS >= 16) {
      ink += Bright;
    } else {
      attributes |= A_BOLD;
    }
  }
  int pair = 0;
  if (has_colors()) {
    pair = alloc_pair(ink, CursesColours[background & HueMask]);
  } else if (background > Blue) {
    attributes |= A_REVERSE;  // bars and messages must still stand out
  }
  const std::array<wchar_t, 2> glyph = {static_cast<wchar_t>(GlyphOf(cell.character)), L'\0'};
  cchar_t result{};
  setcchar(&result, glyph.data(), attributes, static_cast<short>(pair), nullptr);
  return result;
}

void DrawImage(const ScreenImage& image) {
  int row = 0;
  for (const auto& cells : image) {
    std::array<cchar_t, ScreenColumns> line{};
    for (std::size_t at = 0; at < line.size(); ++at) {
      line[at] = at > 0 && cells[at] == cells[at - 1] ? line[at - 1] : CursesCell(cells[at]);
    }
    mvadd_wchnstr(row++, 0, line.data(), ScreenColumns);
  }
}

}  // namespace

// ncurses begins by switching screens and clearing, which would flash at every hand-over. So it
// starts up, and learns what the terminal shows, with its output thrown away.
Display::Display(const TerminalState& found) : output_{std::fopen("/dev/null", "we"), std::fclose} {
  ChooseUtf8();
  // Its handlers would restore the terminal, which is not ours to do. So these signals keep the
  // course they had: the default, or ignored when they were ignored as the station began.
  constexpr std::array TerminatingSignals = {SIGINT, SIGTERM};
  std::array<struct sigaction, TerminatingSignals.size()> earlier{};
  for (std::size_t at = 0; at < earlier.size(); ++at) {
    sigaction(TerminatingSignals[at], nullptr, &earlier[at]);
  }
  if (!output_ || newterm(nullptr, output_.get(), stdin) == nullptr) {
    throw CommandError{"the terminal cannot be used"};
  }
  for (std::size_t at = 0; at < earlier.size(); ++at) {
    sigaction(TerminatingSignals[at], &earlier[at], nullptr);
  }
  start_color();
  noecho();
  typeahead(-1);
  keypad(stdscr, true);
  meta(stdscr, true);  // all eight bits of typed UTF-8
  Resize();
  Show(found.view);

  dup3(STDOUT_FILENO, fileno(output_.get()), O_CLOEXEC);
  if (found.shown) return;
  clear();
  Show(found.view);
}

void Display::Show(const ScreenView& view) {
  if (Fits()) {
    DrawImage(view.image);
    move(view.cursor.row - 1, view.cursor.column - 1);
  } else {
    DrawSizeNotice();
  }
  const bool cursor_visible = view.cursor_visible && Fits();
  if (!cursor_visible) curs_set(0);
  refresh();
  if (cursor_visible) curs_set(1);
}

void Display::Resize() {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row * size.ws_col > 0;
  rows_ = known ? size.ws_row : ScreenRows;  // a serial line does not know its size
  columns_ = known ? size.ws_col : ScreenColumns;
  resize_term(rows_, columns_);
  clear();
}

void Display::RingBell() { beep(); }

void Display::DrawSizeNotice() const {
  const auto size = [](int columns, int rows) {
    return Join(FormatNumber(columns), " x ", FormatNumber(rows));
  };
  const std::string notice =
      Join("The checkbook needs a terminal of ", size(ScreenColumns, ScreenRows), "; this one is ",
           size(columns_, rows_), ".\nEnlarge it to go on, or press Ctrl-C to quit.");
  mvaddstr(0, 0, notice.c_str());
}

}  // namespace checkbook
