/*
 * Checks the list from which a user picks one item or marks several, page by page. Start runs
 * PickList as a program on a simulated station; it returns to the test while the list waits for
 * keys, and the result is filled in once the pick ends. Pages hold four rows, so a list of six has
 * pages that start at items 1 and 5. The hook records the keys it is shown along with the item
 * under the arrow.
 */
#include "picklist/pick_list.h"

#include <gtest/gtest.h>

#include "support/station.h"

namespace checkbook {
namespace {

constexpr Colours MarkColours{14, 1};
constexpr Colours TextColours{7, 0};

class PickListTest : public testing::Test {
 protected:
  void AddItems(int count) {
    for (int item = 1; item <= count; ++item) items.push_back({"Item " + FormatNumber(item)});
  }

  void Start(const PickStart& start = {}) {
    // start is captured by value because the list goes on running after this function has
    // returned, when a default argument no longer exists.
    station.Start([this, start](Runtime& runtime, HandOverBlock&) {
      result = PickList(runtime, layout, items, start, [this](int item, Key key) {
        seen.emplace_back(item, key);
        // An x ends the pick from outside, which the tests expect to count as no choice.
        return key == 'x' ? PickAnswer::EndPick : PickAnswer::PassOn;
      });
      return ProgramEnd{};
    });
  }

  // The four rows of the page, from the column of the scroll marks.
  std::string Page() const {
    std::string page;
    for (int row = 3; row <= 6; ++row) page += station.TextAt(row, 6, 70) + '|';
    return page;
  }

  PickLayout layout{.mark_colours = MarkColours,
                    .text_colours = TextColours,
                    .window = {.top = 2, .left = 5, .width = 18, .height = 7},
                    .PickItemWidth = 12,
                    .PickFirstRow = 3,
                    .PickRows = 4,
                    .mode = PickSingle};
  PickItems items;
  // Neither value can come from a pick, so a result that was not filled in stands out.
  PickResult result{-1, -1};
  std::vector<std::pair<int, Key>> seen;
  TestCompany company;
  Station station{company};
};

TEST_F(PickListTest, AnEmptyListEndsWithoutATrace) {
  Start();
  EXPECT_FALSE(station.IsWaiting());
  EXPECT_EQ(result.PickChoice, 0);
  EXPECT_EQ(station.Text(), std::string(ScreenRows, '\n'));
}

TEST_F(PickListTest, PagesFollowFromTheFirstOneShownAndBeepAtTheEnds) {
  AddItems(9);
  Start({.item = 7});
  EXPECT_EQ(Page(), "↑──► Item 7|     Item 8|     Item 9||");
  EXPECT_EQ(station.Row(8), "      Use <↑> <↓> <PgUp> <PgDn> to choose...press <Enter>...");
  station.Type("<PgUp>");
  EXPECT_EQ(Page(), "↑──► Item 3|     Item 4|     Item 5|↓    Item 6|");
  // One page up from item 3 would begin before the list, so the page starts at 1 instead and there
  // is no beep. With item 1 on top, a further PgUp beeps and leaves the arrow on item 2.
  station.Type("<PgUp><Down>");
  EXPECT_EQ(station.TakeBeeps(), 0);
  station.Type("<PgUp>");
  EXPECT_EQ(Page(), "     Item 1| ──► Item 2|     Item 3|↓    Item 4|");
  EXPECT_EQ(station.TakeBeeps(), 1);
  // From item 1 the pages start at 5 and 9; the third key finds no further page and beeps.
  station.Type("<PgDn*3>");
  EXPECT_EQ(Page(), "↑──► Item 9||||");
  EXPECT_EQ(station.TakeBeeps(), 1);
}

TEST_F(PickListTest, KeysChooseWithinThePage) {
  items = {{"Bank"}, {"cash"}, {"bonds"}, {"Dues"}, {"Bills"}, {"Zinc"}};
  // Up and Down wrap within the page. Digits act as the keypad: "228" goes down to 2 and 3, then
  // up to 2; "3917" is PgDn, PgUp, End, Home. A letter finds the next match on the page in either
  // case, so "bb" goes from Bank to bonds and back, past Bills on page two. A page hint holds if
  // the item lies on that page: item 4 fits the page from 1, while item 5 gets a page of its own.
  const struct {
    PickStart start;
    const char* keys;
    int choice;
    int page;
  } cases[] = {
      {{}, "<Up><Enter>", 4, 1},
      {{}, "<End><Down><Enter>", 1, 1},
      {{}, "<PgDn><Up><Enter>", 6, 5},
      {{}, "<PgDn><Down><Home><Enter>", 5, 5},
      {{}, "228<Enter>", 2, 1},
      {{}, "31<Enter>", 6, 5},
      {{}, "3917<Enter>", 1, 1},
      {{}, "456+-0.<Ins><Del><Left><F9><Enter>", 1, 1},
      {{}, "B<Enter>", 3, 1},
      {{}, "bb<Enter>", 1, 1},
      {{}, "Cz<Enter>", 2, 1},
      {{}, "<Down><Esc>", 0, 1},
      {{}, "<PgDn>x", 0, 5},
      {{.item = 4, .page_hint = 1}, "<Enter>", 4, 1},
      {{.item = 5, .page_hint = 1}, "<Enter>", 5, 5},
      {{.item = 2, .page_hint = 3}, "<Enter>", 2, 2},
  };
  for (const auto& [start, keys, choice, page] : cases) {
    Start(start);
    station.Type(keys);
    EXPECT_FALSE(station.IsWaiting()) << keys;
    EXPECT_EQ(std::pair(result.PickChoice, result.PageFirstItem), std::pair(choice, page)) << keys;
  }
}

TEST_F(PickListTest, SingleChoiceHighlightsTheItemInFullAndShowsNoMarks) {
  items.assign(3, {.text = "abcdefghijklmnop", .marked = true});
  Start();
  station.Type("<Down>");
  // An item shows 10 characters until the arrow reaches it, then all 12 that fit. Item 1 keeps its
  // full text after the arrow has left, but not its colours.
  EXPECT_EQ(Page(), "     abcdefghijkl| ──► abcdefghijkl|     abcdefghij||");
  EXPECT_EQ(station.ColoursAt(3, 11), TextColours);
  EXPECT_EQ(station.ColoursAt(4, 11), MarkColours);
  EXPECT_EQ(station.ColoursAt(5, 11), TextColours);
}

TEST_F(PickListTest, ANewPageKeepsNothingOfItemsThatWereShownInFull) {
  items.assign(4, {"abcdefghijkl"});
  AddItems(2);
  Start();
  // Visits three rows so that they show 12 characters; the shorter texts and empty rows of the
  // next page must blank them out.
  station.Type("<Down*2><PgDn>");
  EXPECT_EQ(Page(), "↑──► Item 1|     Item 2|||");
}

TEST_F(PickListTest, MultipleChoiceMarksAndMovesDown) {
  layout.mode = PickMulti;
  AddItems(4);
  Start();
  EXPECT_EQ(station.Row(7), "     <+> selects    <-> unselects          (+ =selected)");
  EXPECT_EQ(station.Row(8), "      Use <↑> <↓> <PgUp> <PgDn> to move ──►");
  // Four keys that mark and step down bring the arrow from item 4 round to item 1. The three below
  // unmark items 1 to 3 in the same way.
  station.Type("+<Enter><Ins>0");
  EXPECT_EQ(Page(), " ──►+Item 1|    +Item 2|    +Item 3|    +Item 4|");
  station.Type("-<Del>.");
  EXPECT_EQ(Page(), "     Item 1|     Item 2|     Item 3| ──►+Item 4|");
  EXPECT_EQ(station.ColoursAt(5, 20), TextColours);
  EXPECT_EQ(station.ColoursAt(6, 20), MarkColours);
  station.Type("<Esc>");
  // Esc returns no choice, but the marks stay in the caller's items.
  EXPECT_EQ(result.PickChoice, 0);
  EXPECT_FALSE(items[2].marked);
  EXPECT_TRUE(items[3].marked);
}

TEST_F(PickListTest, TheHookSeesKeysAsTypedButNotTheCallersFirstKey) {
  layout.mode = PickMulti;
  AddItems(4);
  Start({.item = 2, .page_hint = 1, .first_key = CharacterKey('+')});
  station.Type("8<Del>");
  // The caller's + marked item 2 and moved to 3 without reaching the hook. The 8 arrives there as
  // typed, not as an arrow key, and then moves up to 2, where Del is seen.
  EXPECT_EQ(seen, (decltype(seen){{3, CharacterKey('8')}, {2, KeyDel}}));
}

}  // namespace
}  // namespace checkbook
