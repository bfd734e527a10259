/*
 * Paints the menu from top to bottom: company name, selected account, framed list of entries,
 * notice and key help. DrawMenuScreen does the outer lines itself and leaves the list to
 * DrawEntries, which walks MenuEntries with one running row that headings and entries both use up.
 * Colours are set before each piece is written.
 */
#include "suite/menu/menu_screen.h"

#include "frame/code_page.h"
#include "frame/dates.h"
#include "frame/text.h"
#include "suite/host/menu_entries.h"

namespace checkbook {
namespace {

constexpr int CompanyRow = 4;
constexpr int AccountRow = 5;
constexpr Area MenuArea{.top = 7, .left = 2, .width = 78, .height = 15};
constexpr int NoticeRow = 23;
// The letter and its blanks take 4 cells, so an entry is 4 + 32 + 38 = 74 wide: columns 4 to 77,
// inside a frame at 2 and 79.
constexpr int LabelWidth = 32;
constexpr int PurposeWidth = 38;

std::string AccountLine(const BankControlRecord& account) {
  return Join(account.BankGlAccount(), "  ", TrimRight(account.BankAccountName()), "  ",
              account.InitialMode()
                  ? "(initial mode)"
                  : Join("(reconciled to ", DisplayDate(account.StatementDate()), ')'));
}

void DrawSectionHeading(Console& console, int row, std::string_view section) {
  console.SetNormalColours();
  // The first heading sits in the window's own top border, at row 7. Later ones need a rule
  // across: 76 cells and a tee at each end fill the width of 78.
  if (row > MenuArea.top) {
    const std::string rule = RuleOf("─", MenuArea.width - 2);
    console.PrintAt(row, MenuArea.left, Join(Glyphs("├"), rule, Glyphs("┤")));
  }
  console.SetEmphasisColours();
  console.PrintAt(row, MenuArea.left + 2, Join(' ', section, ' '));
}

void DrawEntry(Console& console, int row, const MenuEntry& entry, bool highlighted) {
  // A highlighted entry takes one colour set for all three parts, and so shows as an unbroken bar.
  const auto set_colours = [&](ColourSet set) {
    console.SetColours(console.ColoursOf(highlighted ? HighlightColours : set));
  };
  set_colours(EmphasisColours);
  console.PrintAt(row, MenuArea.left + 2, Join(' ', entry.letter, "  "));
  set_colours(DataColours);
  console.Print(Fit(entry.label, LabelWidth));
  set_colours(NormalColours);
  console.Print(Fit(entry.purpose, PurposeWidth));
}

void DrawEntries(ProgramRun& run, std::size_t highlighted) {
  run.runtime.windows.DrawWindow(run.console.ColoursOf(NormalColours), MenuArea);
  int row = MenuArea.top;
  for (const MenuEntry& entry : MenuEntries) {
    // The first entry must have a section, or it would be drawn over the top border.
    if (!entry.section.empty()) DrawSectionHeading(run.console, row++, entry.section);
    DrawEntry(run.console, row++, entry, &entry == &MenuEntries.at(highlighted));
  }
}

}  // namespace

void DrawMenuScreen(ProgramRun& run, const std::optional<BankControlRecord>& account,
                    std::size_t highlighted, std::string_view notice) {
  Console& console = run.console;
  run.block.ScreenTitle = MenuTitle;
  console.ShowNewScreen();
  console.SetEmphasisColours();
  console.ShowMessage(CompanyRow, Trim(run.block.SystemSettings.CompanyName()));
  console.SetColours(console.ColoursOf(account ? DataColours : NormalColours));
  console.ShowMessage(AccountRow, account ? AccountLine(*account) : "No bank account is selected");

  DrawEntries(run, highlighted);

  console.SetMessageColours();
  // Even an empty notice would leave two blanks in the message colours.
  if (!notice.empty()) console.ShowMessage(NoticeRow, Join(' ', notice, ' '));
  console.SetNormalColours();
  console.ShowMessage(StatusRow, Glyphs("Press a letter, or <↑> <↓> and <Enter>.  <Esc> leaves."));
}

}  // namespace checkbook
