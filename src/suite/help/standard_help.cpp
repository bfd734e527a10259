/*
 * Shows a program's help on the screen: a one-line hint for a field, a window of help text that
 * scrolls, and a window that picks an account from the chart. Hints and texts come from the help
 * file opened last, kept in file_; with none open, hints are blank and the help window falls back
 * on a fixed sentence. Each window draws itself, then runs its own key loop until a key closes it.
 * Only the chart window can return a value, the number of the picked account. Text reaches the
 * screen through PrintAt, which sets colours and position before each print.
 */
#include "suite/help/standard_help.h"

#include <algorithm>

#include "frame/console.h"
#include "frame/text.h"
#include "suite/help/chart_page.h"

namespace checkbook {
namespace {

constexpr int MostHelpRows = 19;
constexpr int ChartRows = 14;
// Two rows more than the accounts, for the lines that carry title and legend: the window covers
// rows 5 to 20, the accounts rows 6 to 19.
constexpr Area ChartArea{.top = 5, .left = 34, .width = 45, .height = ChartRows + 2};

// By how many lines the key scrolls a text; 0 for a key that closes its window.
int ScrollStep(Key key, int rows) {
  switch (key) {
    case KeyUp: return -1;
    case KeyDown: return 1;
    case KeyPgUp: return -rows;
    case KeyPgDn: return rows;
    default: return 0;
  }
}

// What the form itself says about a field.
std::string RulesOf(const FieldSpec& spec) {
  // A required field with the bounds 1 and 12 gives "Required.  From 1 to 12."; a bound without
  // its partner is not mentioned.
  std::string rules = spec.FieldRequired ? "Required.  " : "";
  if (!spec.FieldMin.empty() && !spec.FieldMax.empty()) {
    rules += Join("From ", spec.FieldMin, " to ", spec.FieldMax, '.');
  }
  return rules;
}

}  // namespace

bool StandardHelp::OpenHelpFile(std::string_view program_name) {
  // A failed read also empties file_, so the help of the program before does not linger.
  file_ = ReadHelpFile(folder_ / Join(program_name, ".HLP"));
  return file_.has_value();
}

void StandardHelp::FieldHint(bool expert_mode, int field) {
  if (expert_mode) return;
  const HelpTopic* topic = TopicOf(field);
  ShowHint(topic != nullptr ? topic->hint : "");
}

std::optional<std::string> StandardHelp::HelpWindow(const PopupRequest& request) {
  const std::vector<std::string> lines = HelpLines(request);
  const int count = static_cast<int>(lines.size());
  const int rows = std::min(count, MostHelpRows);
  // Centres the window in the space of the tallest one: 19 rows start at 3, 5 rows at 3 + 14 / 2 =
  // 10. The 4 extra columns are a border and a blank on either side of the text.
  const Area area{.top = 3 + (MostHelpRows - rows) / 2,
                  .left = 4,
                  .width = HelpTextWidth + 4,
                  .height = rows + 2};
  DrawPopup(area, "Help", count > rows ? "<PgUp>/<PgDn>=More   <Esc>=Return" : "<Esc>=Return");

  for (int first = 0;;) {
    // HelpLines returns at least one line, and first never exceeds count - rows, so the iterator
    // stays inside the text for all the rows.
    auto line = lines.begin() + first;
    for (int row = 1; row <= rows; ++row) {
      PrintAt(area.top + row, area.left + 2, DataColours, Fit(*line++, HelpTextWidth));
    }
    const int step = ScrollStep(keyboard_.AwaitKey(), rows);
    if (step == 0) return std::nullopt;
    // With 25 lines in 19 rows, first stays within 0 to 6, so <PgDn> from the top moves to 6, not
    // 19. A text that fits has 0 as its only position.
    first = std::clamp(first + step, 0, count - rows);
  }
}

std::optional<std::string> StandardHelp::LookupWindow(const PopupRequest& request) {
  ChartPage page{records_, request.help, ChartRows};
  // Without a positive handle the page stays empty, and the caller gets the tone instead of a
  // window.
  if (request.help.FileHandle > 0) {
    page.OpenNear(IsBlank(request.entry) ? request.help.LookupParams[0] : request.entry);
  }
  if (page.Accounts().empty()) {
    screen_.Sound(NoticeTone);
    return std::nullopt;
  }
  DrawPopup(ChartArea, "Chart of accounts", "<Enter>=Pick   <Esc>=Return");
  while (!page.Accounts().empty()) {  // the general ledger may empty the chart meanwhile
    ShowChartPage(page);
    const Key key = keyboard_.AwaitKey();
    if (key == KeyEsc) return std::nullopt;
    if (key == KeyEnter) {
      return std::string{page.Accounts().at(static_cast<std::size_t>(page.Chosen())).GlAccount()};
    }
    if (!page.Move(key)) screen_.Sound(NoticeTone);
  }
  return std::nullopt;
}

const HelpTopic* StandardHelp::TopicOf(int field) const {
  // The pointer leads into file_, so it must not be kept across OpenHelpFile or CloseHelpFile.
  return file_ && file_->fields.contains(field) ? &file_->fields.at(field) : nullptr;
}

// A field without help of its own gets the program's.
std::vector<std::string> StandardHelp::HelpLines(const PopupRequest& request) const {
  std::vector<std::string> lines;
  const HelpTopic* topic = request.HelpFromMenu ? nullptr : TopicOf(request.help.HelpFieldNumber);
  if (topic != nullptr) {
    lines = topic->lines;
    // A topic that has only a hint shows that in the window, so the field's rules never stand
    // there alone.
    if (lines.empty()) lines.push_back(topic->hint);
    const std::string rules = RulesOf(request.spec);
    if (!rules.empty()) lines.insert(lines.end(), {"", rules});
  } else if (file_) {
    lines = file_->program.lines;
  }
  if (lines.empty()) lines.emplace_back("There is no help for this program.");
  return lines;
}

void StandardHelp::ShowHint(std::string_view hint) {
  // Centred over the full width but fitted to one column less, which leaves the last column of the
  // row unprinted.
  PrintAt(StatusRow, 1, NormalColours, Fit(Centred(hint, ScreenColumns), ScreenColumns - 1));
}

void StandardHelp::ShowChartPage(const ChartPage& page) {
  const std::vector<GlAccountRecord>& accounts = page.Accounts();
  for (int row = 0; row < ChartRows; ++row) {
    std::string line;
    // Rows beyond the last account are printed as well, with an empty text.
    if (row < std::ssize(accounts)) {
      const GlAccountRecord& account = accounts[static_cast<std::size_t>(row)];
      line = Join(' ', account.GlAccount(), "  ", account.AccountDescription());
    }
    PrintAt(ChartArea.top + 1 + row, ChartArea.left + 2,
            row == page.Chosen() ? HighlightColours : DataColours, Fit(line, ChartArea.width - 4));
  }
}

void StandardHelp::DrawPopup(Area area, std::string_view title, std::string_view legend) {
  windows_.DrawWindow(settings_.Get(EmphasisColours), area);
  PrintAt(area.top, area.left + 2, EmphasisColours, Join(' ', title, ' '));
  PrintAt(area.top + area.height - 1, area.left + 2, EmphasisColours, Join(' ', legend, ' '));
}

void StandardHelp::PrintAt(int row, int column, ColourSet colours, std::string_view text) {
  screen_.SetColours(settings_.Get(colours));
  screen_.Locate({row, column});
  screen_.Print(text);
}

}  // namespace checkbook
