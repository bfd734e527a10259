/*
 * Draws what surrounds the pick list of the reconciliation: window, headings, key legend, totals
 * and short messages. Fixed texts come from tables with dots where figures belong, and the figures
 * are printed over them, so labels must be drawn first. Two rows are shared: the last row of the
 * totals also carries the waiting message, and the status row carries the instruction, notices and
 * the question on leaving.
 */
#include "programs/clearing/reconcile_screen.h"

#include "frame/code_page.h"
#include "frame/dates.h"
#include "reports/picture.h"
#include "reports/report_parameters.h"

namespace checkbook {
namespace {

// The window covers rows 4 to 19. Headings take rows 5 and 6, the 11 items rows 7 to 17 and the
// legend row 18, which leaves row 19 for the lower frame.
constexpr Area ReconcileWindow{.top = 4, .left = 3, .width = 75, .height = 16};
constexpr int HeadingRow = 3;
constexpr int LegendRow = 18;
// The legend starts in column 4 and is 62 characters long, so the mode follows it directly in
// column 66.
constexpr int ClearModeColumn = 66;

constexpr int LastStatementRow = 20;
constexpr int ClearedRow = 21;
constexpr int EndingRow = 23;
// These columns have to match the dots in Labels: 29 characters precede the date, which puts it in
// column 30, and 40 precede the first amount, which puts it in column 41.
constexpr int DateColumn = 30;
constexpr int LeftAmountColumn = 41;
constexpr int RightAmountColumn = 57;

struct Label {
  int row;
  int column;
  std::string_view text;
};

constexpr Label ColumnHeadings[] = {
    {5, 6, "  Transaction    Outstanding Checks     Deposits in Transit   Trans. "},
    {6, 6, "     Date       Number        Amount    Number       Amount    Type  "},
};

// Kept apart from the other labels because EndOneMoment has to print it again by itself.
constexpr Label EndingLabel{EndingRow, 1,
                            "     Ending bank statement balance      ............    ............"};

constexpr Label Labels[] = {
    {LegendRow, 4, "<+>=Cleared Bank,<->=Unmark,<Ins>=Clear ALL,<Del>=Unmark ALL ("},
    {LastStatementRow, 1, "     Statement balance as of ../../..   ............"},
    {ClearedRow, 1, "   - Cleared Items                      ............    ............"},
    {22, 1, "                                        ────────────"},
    EndingLabel,
    {LastWorkRow, 1, " Use <↑> <↓> <PgUp> <PgDn> to move.  <F9> to save."},
};

void Show(Console& console, const Label& label) {
  console.PrintAt(label.row, label.column, Glyphs(label.text));
}

}  // namespace

PickLayout ReconcileScreen::SetReconcilePickerLayout(const PickItems& lines) const {
  return {.mark_colours = console_.ColoursOf(EmphasisColours),
          .text_colours = console_.ColoursOf(NormalColours),
          .window = ReconcileWindow,
          .PickItemWidth = lines.empty() ? 1 : Length(lines.front().text),
          .PickFirstRow = 7,
          .PickRows = 11,
          .mode = PickMulti,
          .with_prompt = false,
          .with_legend = false};
}

void ReconcileScreen::DrawReconcileScreen(const ReconcileTotals& totals, bool ClearMode) {
  runtime_.windows.DrawWindow(console_.ColoursOf(EmphasisColours), ReconcileWindow);
  const std::string heading = AccountHeadingText(totals.account);
  // Centred: on 80 columns a heading of 40 characters starts in column 20.
  console_.PrintAt(HeadingRow, (ScreenColumns - Length(heading)) / 2, heading);
  for (const Label& label : ColumnHeadings) Show(console_, label);

  console_.SetNormalColours();
  for (const Label& label : Labels) Show(console_, label);
  ShowClearMode(ClearMode);
  ShowReconcileTotals(totals);

  console_.SetDataColours();
  console_.BlankLine(StatusRow);
  console_.Print("Select items to clear until the Ending bank statement balances match.");
  console_.SetNormalColours();
}

// The left column reads as a subtraction, the right one holds the goal. With a last balance of
// 1000.00, 150.00 cleared and a new balance of 900.00, the left shows 1000.00, 150.00 and 850.00,
// and the right a difference of -50.00 above 900.00.
void ReconcileScreen::ShowReconcileTotals(const ReconcileTotals& totals) {
  console_.SetEmphasisColours();
  console_.PrintAt(LastStatementRow, LeftAmountColumn,
                   RightAligned(totals.account.EndingStatementBalance(), AmountWidth));
  console_.PrintAt(EndingRow, RightAmountColumn, totals.new_ending_balance);
  console_.SetNormalColours();
  console_.PrintAt(LastStatementRow, DateColumn, DisplayDate(totals.account.StatementDate()));
  ShowTotal(ClearedRow, LeftAmountColumn, totals.ClearedTotal);
  ShowTotal(ClearedRow, RightAmountColumn, totals.StatementDifference());
  ShowTotal(EndingRow, LeftAmountColumn, totals.ComputedEndingBalance());
}

// A total can outgrow its 12 columns; the next one must not keep its last digits.
void ReconcileScreen::ShowTotal(int row, int column, Money total) {
  // The 16 blanks are the distance between the two amount columns, so clearing a left total stops
  // just short of the right one.
  console_.PrintAt(row, column, Blanks(RightAmountColumn - LeftAmountColumn));
  console_.PrintAt(row, column, total.RightJustified());
}

void ReconcileScreen::ShowClearMode(bool ClearMode) {
  console_.SetEmphasisColours();
  console_.PrintAt(LegendRow, ClearModeColumn, ClearMode ? "+=Clear" : "-=Unmark");
  console_.SetNormalColours();
  // The mode texts have 7 and 8 characters. The extra blank after the shorter one makes both take
  // 9 columns, so nothing of the longer text remains when the mode changes.
  console_.Print(ClearMode ? ") " : ")");
}

void ReconcileScreen::ShowOneMoment() {
  console_.BlankLine(EndingRow);
  console_.PrintAt(EndingRow, 29, "ONE MOMENT PLEASE ...");
}

// The row stays empty after this; the ending balance does not come back until it is drawn again.
void ReconcileScreen::BlankOneMoment() {
  console_.SetNormalColours();
  console_.BlankLine(EndingRow);
}

void ReconcileScreen::EndOneMoment(const ReconcileTotals& totals) {
  // The label comes first because its dots would otherwise cover the amounts.
  Show(console_, EndingLabel);
  ShowReconcileTotals(totals);
}

// In mebibytes, so that the figure fits its picture.
void ReconcileScreen::ShowFreeMemory() {
  // The key hook calls this in the middle of a pick, so the cursor is put back where the list had
  // it.
  const Position cursor = runtime_.screen.Cursor();
  // Shifting by 20 bits divides by 1,048,576: 8,388,608 bytes show as 8.
  const auto mebibytes = static_cast<int>(runtime_.dos.FreeMemoryBytes() >> 20);
  console_.PrintAt(1, 1, FillPicture(" ###,### ", {mebibytes}));
  runtime_.screen.Locate(cursor);
}

void ReconcileScreen::ShowNotice(std::string_view text) {
  console_.Beep();
  console_.SetMessageColours();
  console_.BlankLine(StatusRow);
  console_.ShowMessage(StatusRow, text);
  console_.SetNormalColours();
}

bool ReconcileScreen::AskYesNo(std::string_view question) {
  const std::string line = Join(question, "    (Y/N)");
  // The question alone is centred. The answer block stands two columns behind its end, within the
  // four blanks before "(Y/N)".
  const int column = (ScreenColumns - Length(question)) / 2;
  console_.BlankLine(StatusRow);
  console_.PrintAt(StatusRow, column, line);
  console_.ShowAnswerBlock(StatusRow, column + Length(question) + 2);
  const YesNoAnswer answer = console_.WaitForYesNo();
  console_.PrintAt(StatusRow, column, Blanks(Length(line)));
  return answer == YesNoAnswer::Yes;
}

}  // namespace checkbook
