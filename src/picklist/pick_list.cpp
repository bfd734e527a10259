/*
 * Shows a list one page at a time and lets the user choose one item or mark several from the
 * keyboard. PickList makes one Pick for each run; its loop offers a key to the caller's hook,
 * turns keypad digits into cursor keys and acts on the result, until Esc, the hook or, in single
 * choice, Enter ends it. PickChoice and PageFirstItem are the state that moving and drawing share,
 * and the cursor moves within the page drawn last.
 */
#include "picklist/pick_list.h"

#include <algorithm>
#include <cassert>

#include "frame/code_page.h"
#include "frame/text.h"

namespace checkbook {
namespace {

// Columns, counted from the window's left edge.
constexpr int ScrollMarkOffset = 1;
constexpr int ArrowOffset = 2;
constexpr int MarkOffset = 5;

// Item text starts at offset 6, after the mark, so in a window 40 wide it takes 32 columns,
// offsets 6 to 37, and stops short of the right edge at 39.
constexpr int WidthAroundItem = 8;

// The list works whether or not Num Lock is on.
Key KeypadMeaning(Key key) {
  // A 5 has no cursor meaning and is ignored later on. In multiple choice 0 and the point reach
  // ActOn as Ins and Del, and so mark and unmark.
  switch (CharacterOf(key)) {
    case '0': return KeyIns;
    case '1': return KeyEnd;
    case '2': return KeyDown;
    case '3': return KeyPgDn;
    case '4': return KeyLeft;
    case '6': return KeyRight;
    case '7': return KeyHome;
    case '8': return KeyUp;
    case '9': return KeyPgUp;
    case '.': return KeyDel;
    default: return key;
  }
}

// The state of one pick.
class Pick {
 public:
  Pick(Runtime& runtime, const PickLayout& layout, PickItems& items, const PickKeyHook& hook)
      : screen_{runtime.screen},
        keyboard_{runtime.keyboard},
        layout_{layout},
        items_{items},
        hook_{hook} {}

  PickResult Run(const PickStart& start) {
    assert(start.item >= 1 && start.item <= PickCount());
    if (layout_.with_prompt) DrawPrompt();
    if (layout_.with_legend && IsMulti()) DrawLegend();

    // With 10 rows and a hint of 5, item 12 lies on the page of 5 to 14 and the hint holds; item
    // 15 does not, and the page begins at 15 instead.
    const bool hint_fits = start.page_hint > 0 && start.page_hint < start.item &&
                           start.item < start.page_hint + layout_.PickRows;
    DrawPickPage(hint_fits ? start.page_hint : start.item, start.item);

    for (Key key = start.first_key ? *start.first_key : ReadKey();; key = ReadKey()) {
      if (key == KeyEsc) return {0, PageFirstItem};
      if (key == KeyEnter && !IsMulti()) return {PickChoice, PageFirstItem};
      ActOn(KeypadMeaning(key));
    }
  }

 private:
  bool IsMulti() const { return layout_.mode == PickMulti; }
  int PickCount() const { return static_cast<int>(items_.size()); }
  int PageLastItem() const { return std::min(PageFirstItem + layout_.PickRows - 1, PickCount()); }
  int RowOf(int item) const { return layout_.PickFirstRow + item - PageFirstItem; }
  PickItem& At(int item) { return items_[static_cast<std::size_t>(item - 1)]; }

  // Places past the end of the list give an empty text, so a short last page is drawn like a full
  // one.
  std::string_view TextOf(int item) {
    return item <= PickCount() ? Slice(At(item).text, 1, layout_.PickItemWidth) : "";
  }

  Key ReadKey() {
    const Key key = keyboard_.AwaitKey();
    // The hook must hold a function, since calling an empty std::function throws. Its EndPick
    // becomes Esc, so Run has one way out for both.
    return hook_(PickChoice, key) == PickAnswer::EndPick ? KeyEsc : key;
  }

  void ActOn(Key key) {
    const bool marks = key == '+' || key == KeyEnter || key == KeyIns;
    // Either key also moves the cursor on, so a run of items can be marked by repeating it; after
    // the page's last item the cursor wraps to the first.
    if (IsMulti() && (marks || key == '-' || key == KeyDel)) {
      MarkPickItem(marks);
      return MovePickDown();
    }
    switch (key) {
      case KeyUp: return MovePickUp();
      case KeyDown: return MovePickDown();
      case KeyPgUp: return ShowPreviousPickPage();
      case KeyPgDn: return ShowNextPickPage();
      case KeyHome: return MovePickCursor(PageFirstItem);
      case KeyEnd: return MovePickCursor(PageLastItem());
      default: return JumpToPickLetter(UpperCase(key));
    }
  }

  void MovePickUp() {
    MovePickCursor(PickChoice > PageFirstItem ? PickChoice - 1 : PageLastItem());
  }
  void MovePickDown() { MovePickCursor(NextOnPage(PickChoice)); }
  int NextOnPage(int item) const { return item < PageLastItem() ? item + 1 : PageFirstItem; }

  void ShowPreviousPickPage() {
    if (PageFirstItem == 1) return BeepPickEdge();
    const int first = std::max(PageFirstItem - layout_.PickRows, 1);
    DrawPickPage(first, first);
  }

  void ShowNextPickPage() {
    const int first = PageFirstItem + layout_.PickRows;
    if (first > PickCount()) return BeepPickEdge();
    DrawPickPage(first, first);
  }

  void BeepPickEdge() { screen_.Sound(NoticeTone); }

  void JumpToPickLetter(Key letter) {
    if (letter < 'A' || letter > 'Z') return;
    // The search starts below the cursor and wraps round the page, so typing a letter again finds
    // the next item with it. It ends on coming back to the cursor; other pages are not searched.
    for (int item = NextOnPage(PickChoice); item != PickChoice; item = NextOnPage(item)) {
      const std::string& text = At(item).text;
      if (!text.empty() && UpperCase(CharacterKey(text.front())) == letter) {
        return MovePickCursor(item);
      }
    }
  }

  void MarkPickItem(bool marked) {
    At(PickChoice).marked = marked;
    DrawPickItem(PickChoice);
  }

  void MovePickCursor(int item) {
    if (item == PickChoice) return;
    // The old row is redrawn while PickChoice still points at it, because DrawCursorRow takes its
    // row and text from there.
    DrawCursorRow("   ", layout_.text_colours);
    PickChoice = item;
    DrawPickCursor();
  }

  void DrawPickCursor() { DrawCursorRow(Glyphs("──►"), layout_.mark_colours); }

  // In single choice the item is written again, and not cut to its field.
  void DrawCursorRow(std::string_view arrow, Colours item_colours) {
    PrintAt(RowOf(PickChoice), ArrowOffset, arrow);
    if (IsMulti()) return;
    screen_.Print(" ");
    PrintIn(item_colours, TextOf(PickChoice));
  }

  void DrawPickPage(int first_item, int cursor_item) {
    // Set before anything is drawn, since RowOf counts rows from PageFirstItem.
    PageFirstItem = first_item;
    PickChoice = cursor_item;
    const int last_place = first_item + layout_.PickRows - 1;
    for (int item = first_item; item <= last_place; ++item) {
      ClearRow(RowOf(item));
      DrawPickItem(item);
    }
    PrintAt(RowOf(last_place), ScrollMarkOffset, Glyphs(PickCount() > last_place ? "↓" : " "));
    PrintAt(RowOf(first_item), ScrollMarkOffset, Glyphs(first_item > 1 ? "↑" : " "));
    DrawPickCursor();
  }

  // In single choice the cursor may have left the end of another page's item beyond the field.
  void ClearRow(int row) {
    // For an item width of 30 the end is 36, and 35 blanks cover offsets 1 to 35. In multiple
    // choice four are enough, as DrawPickItem writes over the rest.
    const int end = IsMulti() ? MarkOffset : MarkOffset + 1 + layout_.PickItemWidth;
    PrintAt(row, ScrollMarkOffset, Blanks(end - ScrollMarkOffset));
  }

  void DrawPickItem(int item) {
    const std::string_view text = TextOf(item);
    // The text is tested before At is called, which must not be reached for a place past the end
    // of the list.
    const bool marked = IsMulti() && !text.empty() && At(item).marked;
    Locate(RowOf(item), MarkOffset);
    PrintIn(marked ? layout_.mark_colours : layout_.text_colours,
            Join(marked ? '+' : ' ', Fit(text, layout_.window.width - WidthAroundItem)));
  }

  void DrawPrompt() {
    Locate(BottomRow(), 1);
    PrintIn(layout_.mark_colours,
            Glyphs(Join(" Use <↑> <↓> <PgUp> <PgDn> to ",
                        IsMulti() ? "move ──►" : "choose...press <Enter>... ")));
  }

  void DrawLegend() {
    PrintAt(BottomRow() - 1, 1, "<+> selects    <-> unselects          (");
    PrintIn(layout_.mark_colours, "+ =selected");
    screen_.Print(")");
  }

  int BottomRow() const { return layout_.window.top + layout_.window.height - 1; }
  void Locate(int row, int offset) { screen_.Locate({row, layout_.window.left + offset}); }

  void PrintAt(int row, int offset, std::string_view text) {
    Locate(row, offset);
    PrintIn(layout_.text_colours, text);
  }

  // The text colours are in force afterwards.
  void PrintIn(Colours colours, std::string_view text) {
    screen_.SetColours(colours);
    screen_.Print(text);
    screen_.SetColours(layout_.text_colours);
  }

  Screen& screen_;
  Keyboard& keyboard_;
  const PickLayout& layout_;
  PickItems& items_;
  const PickKeyHook& hook_;
  int PickChoice = 1;
  int PageFirstItem = 1;
};

}  // namespace

PickResult PickList(Runtime& runtime, const PickLayout& layout, PickItems& items,
                    const PickStart& start, const PickKeyHook& hook) {
  if (items.empty()) return {};
  return Pick{runtime, layout, items, hook}.Run(start);
}

void ShowNothingToPick(Console& console, const Area& window, std::string_view advice) {
  console.PrintAt(window.top + 4, window.left + 10, "     There is nothing to pick.     ");
  console.PrintAt(window.top + 5, window.left + 10, advice);
  console.Beep();
  console.WaitForEnterOrEsc();
  console.SetNormalColours();
}

}  // namespace checkbook
