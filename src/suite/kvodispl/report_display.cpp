/*
 * Scrolls through a report file until the user goes on or gives up. Scroll turns a key into a new
 * position and brings it back within the report, and DrawLines and DrawPosition then draw from
 * top_ and left_. ReportText reads no further than these methods ask, so a long report comes into
 * view before it has been read to its end.
 */
#include "suite/kvodispl/report_display.h"

#include <algorithm>
#include <limits>

#include "frame/code_page.h"
#include "frame/text.h"
#include "reports/report_output.h"

namespace checkbook {
namespace {

constexpr int FirstRow = 3;
// LastWorkRow itself is kept for the position rule, so the text ends one row above it.
constexpr int LinesInView = LastWorkRow - FirstRow;
constexpr int SidewaysStep = 26;  // two steps across a report of 132 columns
// Scroll adds LinesInView to this, and the sum is then the largest int and does not overflow.
constexpr int BeyondAnyEnd = std::numeric_limits<int>::max() - LinesInView;

std::string Range(int first, int last) {
  return Join(FormatNumber(first), '-', FormatNumber(last));
}

}  // namespace

void ReportDisplay::Run() {
  run_.request.FileName = ReportFileName(block_);  // for the error window
  ReportText report{block_.WorkPath + run_.request.FileName};
  if (WillPost()) console_.FlushKeys();  // nothing is posted before the list has been in view

  console_.ShowNewScreen();
  DrawLegend();
  for (;;) {
    DrawLines(report);
    DrawPosition(report);
    const Key key = console_.WaitForKey();
    if (key == KeyEsc) return;
    if (key == KeyEnter || key == KeyF9) break;
    Scroll(report, key);
  }
  // Esc has returned before this, so it starts no program.
  console_.ShowNewScreen();
  if (!block_.NextProgram.empty()) run_.StartProgram(block_.NextProgram);
}

// The other programs that change data after a report ask once more themselves.
bool ReportDisplay::WillPost() const { return block_.NextProgram == "DWLEDGR"; }

void ReportDisplay::Scroll(ReportText& report, Key key) {
  switch (key) {
    case KeyUp: --top_; break;
    case KeyDown: ++top_; break;
    case KeyPgUp: top_ -= LinesInView; break;
    case KeyPgDn: top_ += LinesInView; break;
    case KeyHome: top_ = left_ = 0; break;
    case KeyEnd: top_ = BeyondAnyEnd; break;
    case KeyLeft: left_ -= SidewaysStep; break;
    case KeyRight: left_ += SidewaysStep; break;
    default: console_.Beep();
  }
  // Counting to the end of the wanted view pulls top_ back. With 20 lines in view and 50 in the
  // report, a top_ of 40 asks for 60, gets 50 and becomes 30. A negative top_ becomes 0.
  top_ = std::max(report.CountUpTo(top_ + LinesInView) - LinesInView, 0);
  // Must follow the count above, which may have met a wider line. A width of 132 on 80 columns
  // lets left_ reach 52.
  left_ = std::clamp(left_, 0, std::max(report.Width() - ScreenColumns, 0));
}

void ReportDisplay::DrawLines(ReportText& report) {
  const int end = report.CountUpTo(top_ + LinesInView);
  for (int number = top_; number < end; ++number) {
    std::string line = report.Line(number);
    // The form feed is erased in either case, but only a line with nothing else on it becomes a
    // dotted rule.
    const bool page_break = std::erase(line, '\f') > 0 && IsBlank(line);
    console_.SetColours(console_.ColoursOf(page_break ? NormalColours : DataColours));
    console_.PrintAt(FirstRow + number - top_, 1,
                     page_break ? RuleOf("·", ScreenColumns)
                                : Fit(Slice(line, left_ + 1, ScreenColumns), ScreenColumns));
  }
}

void ReportDisplay::DrawPosition(ReportText& report) {
  const int last = report.CountUpTo(top_ + LinesInView);
  // Asks for one line beyond the view, which tells whether more follow without reading the rest.
  const bool at_end = report.CountUpTo(last + 1) == last;
  std::string rule = RuleOf("─", ScreenColumns);
  // An empty report gives 0-0, since the first number is held to the last.
  Overwrite(rule, 2,
            Join(" Lines ", Range(std::min(top_ + 1, last), last),
                 at_end ? ", the end " : Glyphs(", more ▼ ")));
  if (report.Width() > ScreenColumns) {
    const int right = left_ + ScreenColumns;
    const std::string columns = Join(" Columns ", Range(left_ + 1, right),
                                     right < report.Width() ? Glyphs(", more ► ") : " ");
    Overwrite(rule, ScreenColumns - Length(columns), columns);
  }
  console_.SetNormalColours();
  console_.PrintAt(LastWorkRow, 1, rule);
}

void ReportDisplay::DrawLegend() {
  console_.SetColours(console_.ColoursOf(WillPost() ? MessageColours : NormalColours));
  console_.ShowMessage(
      StatusRow, Join(" Arrows, PgUp, PgDn scroll.  <Enter> ",
                      WillPost() ? "will post these items." : "goes on.", "  <Esc> abandons. "));
}

}  // namespace checkbook
