/*
 * Tests the field editor in two ways: by typing keys at a station while LineEditor runs, and by
 * calling CheckEntry and CheckDatePart directly. Both go through Run, which starts a small program
 * on the station and hands its editor to the test. Edit adds the keys and returns what the editor
 * reported. The tables cover the text after editing, the way a field was left, the stored form of
 * numbers, and dates judged part by part.
 */
#include <gmock/gmock.h>

#include "support/station.h"

namespace checkbook {
namespace {

class StandardEditorTest : public testing::Test {
 protected:
  void Run(const std::function<void(Editor&)>& use) {
    station_.Start([use](Runtime& runtime, HandOverBlock&) {
      use(runtime.editor);
      return ProgramEnd{};
    });
  }

  // The program must be started before its keys are typed. Once the station no longer waits, the
  // keys have ended the edit and result has been filled; otherwise the check fails and names the
  // keys.
  EditResult Edit(const EditRequest& request, std::string_view keys) {
    EditResult result;
    Run([&](Editor& editor) { result = editor.LineEditor(request); });
    station_.Type(keys);
    EXPECT_FALSE(station_.IsWaiting()) << keys;
    return result;
  }

  // Members are built in the order of declaration, and station_ takes company_, so company_ must
  // stay first.
  TestCompany company_;
  Station station_{company_};
};

TEST_F(StandardEditorTest, AFirstCharacterReplacesTheValueAndAnEditingKeyKeepsIt) {
  // Results are padded with blanks to the length of 5. In insert mode x and y move abc to the
  // right until the field is full, so z is dropped rather than pushing out c.
  const struct {
    std::string keys, text;
  } cases[] = {{"", "abc  "},
               {"x", "x    "},
               {"<Right>x", "axc  "},
               {"<End>de", "abcde"},
               {"<Del>", "bc   "},
               {"<Backspace>x", "abx  "},
               {"<Home><Backspace><Left>x", "xbc  "},
               {"<Ins>xyz", "xyabc"},
               {"123456<Del><Right><Backspace>", "1234 "},
               {"a?", "a?   "},
               {"☺⌂<F5>", "abc  "}};
  const EditRequest request{
      .text = "abc", .position = {5, 5}, .length = 5, .EndingKeys = {HelpKey}};
  for (const auto& test : cases) {
    EXPECT_EQ(Edit(request, test.keys + "<Enter>").text, test.text) << test.keys;
  }
  // The leading blanks are gone before editing starts: Home keeps the value and goes to the 1,
  // which the 2 overwrites.
  EXPECT_EQ(Edit({.text = "  1.50", .length = 6, .type = FieldTypeNumber}, "<Home>2<Tab>").text,
            "2.50  ");
  EXPECT_EQ(Edit({.length = 1, .upper_case = true}, "xd<Down>").text, "D");
}

TEST_F(StandardEditorTest, TellsHowTheFieldWasLeft) {
  const std::pair<std::string, FieldExit> exits[] = {
      {"<Tab>", ExitForward},  {"<ShiftTab>", ExitBack}, {"<Up>", ExitUp},
      {"<F9>", ExitCompleted}, {"<PgDn>", ExitPageDown}, {"<PgUp>", ExitPageUp},
      {"<CtrlN>", ExitSkipRow}};
  // The a already fills the field of one character, yet the exit reported is that of the key after
  // it, so a full field is not left by itself.
  for (const auto& [key, exit] : exits)
    EXPECT_EQ(Edit({.length = 1}, "a" + key).FieldExitKey, exit);
}

TEST_F(StandardEditorTest, ChecksANumberAndHandsBackItsStoredForm) {
  // Amount is padded with blanks and the other two with zeros. The length includes sign and point:
  // 99999.00 just fits into 8, while -99999.00 needs 9 and is refused. In Count the sign goes
  // before the zeros, so -7 becomes -07.
  constexpr EntryFormat Amount{FieldTypeNumber, 8, 2, true, false};
  constexpr EntryFormat Account{FieldTypeNumber, 7, 2, true, true};
  constexpr EntryFormat Count{FieldTypeNumber, 3, 0, true, true};
  const struct {
    EntryFormat format;
    std::string entry;
    std::optional<std::string> stored;
  } cases[] = {{Amount, "100", "  100.00"}, {Amount, " -.5 ", "   -0.50"},
               {Amount, "-0", "    0.00"},  {Amount, "+007.", "    7.00"},
               {Amount, "", "        "},    {Amount, "99999", "99999.00"},
               {Amount, "-99999", {}},      {Amount, "1.005", {}},
               {Amount, "1 2", {}},         {Amount, "1,000", {}},
               {Amount, "1.2.", {}},        {Amount, "-.", {}},
               {Amount, "1e2", {}},         {Account, "1", "0001.00"},
               {Account, "10000", {}},      {Count, "-7", "-07"},
               {Count, "1.5", {}},          {{FieldTypeText, 3}, "a\tb", {}}};
  Run([&](const Editor& editor) {
    for (const auto& test : cases) {
      EXPECT_EQ(editor.CheckEntry(test.format, test.entry), test.stored) << test.entry;
      if (!test.stored) continue;
      // A stored form checked again must come back unchanged, so that passing through a field
      // twice does not alter it.
      EXPECT_EQ(editor.CheckEntry(test.format, *test.stored), test.stored);
    }
  });
}

TEST_F(StandardEditorTest, JudgesADatePartByThePartsVisitedBeforeIt) {
  const FieldSpec date[] = {{.FieldType = FieldTypeMonth, .FieldLength = 2},
                            {.FieldType = FieldTypeDay, .FieldLength = 2},
                            {.FieldType = FieldTypeYear, .FieldLength = 2}};
  // With the month first, 02 passes although the day holds 31, since the day is still to be
  // visited; with the day first the same month is refused. February 29 passes until the year 87
  // rules it out, while 00 counts as a leap year. A blank month allows day 31 but not 32.
  const struct {
    std::vector<std::string_view> values;
    bool day_first;
    int field;
    bool valid;
  } cases[] = {{{"13", "", ""}, false, 1, false},    {{"00", "", ""}, false, 1, false},
               {{"02", "31", ""}, false, 1, true},   {{"02", "31", ""}, true, 1, false},
               {{"02", "31", ""}, true, 2, true},    {{"04", "31", ""}, false, 2, false},
               {{"02", "29", "87"}, false, 2, true}, {{"02", "29", "87"}, false, 3, false},
               {{"02", "29", "00"}, false, 3, true}, {{"  ", "31", ""}, false, 2, true},
               {{"  ", "32", ""}, false, 2, false},  {{"02", "00", ""}, false, 2, false},
               {{"02", "29", "  "}, false, 3, true}, {{"01", "01", "-1"}, false, 3, false}};
  Run([&](const Editor& editor) {
    for (const auto& test : cases) {
      // Fields are numbered from 1, the values from 0.
      const std::string_view entry = test.values[static_cast<std::size_t>(test.field - 1)];
      EXPECT_EQ(
          editor.CheckDatePart({date, test.values, test.day_first}, test.field, entry).has_value(),
          test.valid)
          << "case " << &test - cases;
    }
  });
}

}  // namespace
}  // namespace checkbook
