/*
 * Draws boxed notices on a new screen and waits for the user's reply. ShowNotice frames the lines
 * it is given and returns the row below the box. The two offers ask their question at a fixed row,
 * while the last notice places its prompt by the returned row, because its box varies in height.
 */
#include "programs/finalize/notices.h"

#include <span>

#include "frame/code_page.h"
#include "frame/text.h"

namespace checkbook {
namespace {

// Each line of the tables below must have exactly this width, blanks included. ShowNotice does not
// pad them, so a shorter line would pull in the right edge of the box.
constexpr int TextWidth = 64;
// A notice of six lines has its top edge on row 6, its text on rows 7 to 12 and its bottom edge on
// row 13, which leaves row 14 empty. Two more lines would put the bottom edge on the question's
// row.
constexpr int QuestionRow = 15;

constexpr std::string_view InitialModeNotice[] = {
    " Your beginning unreconciled items do not match the statement   ",
    " amounts in your bank account.  You will remain in this initial ",
    " mode until your unreconciled items total equal the difference  ",
    " between your Checkbook balance and beginning bank statement    ",
    " balance.  I will print the reconciliation reports for you to   ",
    " review if you wish.                                            ",
};

constexpr std::string_view ClearedItemsNotice[] = {
    " Your cleared the bank items do not match the statement amounts ",
    " in your bank account.  You will be able to reconcile this bank ",
    " account until your cleared items total equal the difference    ",
    " between your beginning statement balance and ending statement  ",
    " balance.  I will print the reconciliation reports for you to   ",
    " review if you wish.                                            ",
};

// Initial mode goes without the last line.
constexpr std::string_view NotReconciledNotice[] = {
    "              Your bank account did not reconcile.              ",
    "                                                                ",
    "       Check the detail amounts on the following listings:      ",
    "                 CASH ACCOUNT TOTAL                             ",
    "                 BANK RECONCILIATION                            ",
    "                 CLEARED DEPOSITS & WITHDRAWALS                 ",
};

// Returns the row below the box.
int ShowNotice(Console& console, std::span<const std::string_view> lines) {
  int row = 6;
  const auto print = [&](std::string_view left, std::string_view text, std::string_view right) {
    console.PrintAt(row++, 1, Join(Blanks(6), Glyphs(left), text, Glyphs(right)));
  };
  const std::string rule = RuleOf("─", TextWidth);

  console.ShowNewScreen();
  print("┌", rule, "┐");
  for (const std::string_view line : lines) print("│", line, "│");
  print("└", rule, "┘");
  return row;
}

}  // namespace

bool OfferReportsOnBeginningItems(Console& console) {
  ShowNotice(console, InitialModeNotice);
  return console.ConfirmYesNo(QuestionRow, "Do you want to print the reports ? ") ==
         YesNoAnswer::Yes;
}

bool OfferReportsOnClearedItems(Console& console) {
  ShowNotice(console, ClearedItemsNotice);
  return console.ConfirmYesNo(QuestionRow, "Do you want to print the reports ?") ==
         YesNoAnswer::Yes;
}

void ShowNotReconciledNotice(Console& console, bool initial_mode) {
  const std::span<const std::string_view> lines = NotReconciledNotice;
  // All six lines return row 14 and put the prompt on row 15. In initial mode five lines remain,
  // so the box ends on row 12 and the prompt moves up to row 14.
  const int row = ShowNotice(console, lines.first(lines.size() - (initial_mode ? 1 : 0)));
  console.PrintAt(row + 1, 1, "                     Press any key to return to the menu.");
  console.Sound(NoticeTone);
  // Drops keys typed ahead, which would otherwise end the wait before the notice could be read.
  console.FlushKeys();
  console.WaitForKey();
}

}  // namespace checkbook
