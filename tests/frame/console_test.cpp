/*
 * Checks the screen routines that programs share: framing a new screen, messages and yes/no
 * questions. Start runs the body as a program on a simulated station; when the body waits for a
 * key, control returns to the test, which types keys and inspects rows, colours, cursor and beeps.
 */
#include "frame/console.h"

#include <gmock/gmock.h>

#include "frame/text.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class ConsoleRoutines : public testing::Test {
 protected:
  void Start(const std::function<void(Console&)>& body) {
    station.Start([body](Runtime& runtime, HandOverBlock& block) {
      Console console{runtime, block};
      console.TakeSettings();
      body(console);
      return ProgramEnd{};
    });
  }
  Colours Set(ColourSet set) const { return station.block.SystemSettings.Get(set); }

  TestCompany company;
  Station station{company};
};

TEST_F(ConsoleRoutines, ANewScreenIsClearedAndFramed) {
  station.block.ScreenTitle = "Bank Accounts";
  Start([](Console& console) {
    console.SetMessageColours();
    // Fills columns 78 to 80 in message colours, so the clear must reach the last column and reset
    // its colours too.
    console.PrintAt(25, 78, "old");
    console.ShowNewScreen();
  });
  EXPECT_THAT(station.Row(1),
              AllOf(HasSubstr("TST"), HasSubstr("Bank Accounts"), HasSubstr("03/31/88")));
  EXPECT_EQ(station.Row(25), "");
  EXPECT_EQ(station.ColoursAt(25, 80), Set(NormalColours));
  EXPECT_EQ(station.Cursor(), (Position{3, 1}));
}

TEST_F(ConsoleRoutines, AStatusMessageReplacesBothRowsUpToColumn79) {
  Start([](Console& console) {
    // Covers both rows of 80. The one # left in each shows that column 80 is not written.
    console.PrintAt(24, 1, std::string(160, '#'));
    console.ShowStatusMessage("Done");
  });
  EXPECT_EQ(station.Row(24), Blanks(79) + '#');
  // 38 blanks, 4 letters and 37 blanks make 79; the odd blank goes to the left.
  EXPECT_EQ(station.Row(25), Blanks(38) + "Done" + Blanks(37) + '#');
  EXPECT_EQ(station.ColoursAt(25, 38), Set(NormalColours));
  EXPECT_EQ(station.ColoursAt(25, 39), Set(MessageColours));
}

TEST_F(ConsoleRoutines, AMessageWaitsForAFreshEnterOrEscAndBeepsAtOtherKeys) {
  Key key{};
  station.TypeAhead("<Enter*2>");
  Start([&](Console& console) { key = console.ShowMessageAndWait("Look"); });
  station.Type("y<F9>");
  // The beeps are for y and F9. The two Enters typed ahead were dropped, or the message would be
  // gone by now.
  EXPECT_EQ(station.TakeBeeps(), 2);
  EXPECT_THAT(station.Row(25), HasSubstr("Look"));
  station.Type("<Esc>");
  EXPECT_EQ(key, KeyEsc);
  EXPECT_EQ(station.Row(25), "");
}

TEST_F(ConsoleRoutines, AQuestionStandsUntilItIsAnsweredAndErasesOnlyItself) {
  station.TypeAhead("y");
  Start([](Console& console) {
    // These marks stand on either side of the question's 45 columns, 22 to 66, and must outlive
    // it.
    console.PrintAt(15, 21, "<");
    console.PrintAt(15, 67, ">");
    console.ConfirmYesNo(15, "Do you want to print the reports ? ");
  });
  station.Type("x<Enter><F1>");
  EXPECT_EQ(station.Row(15), Blanks(20) + "<Do you want to print the reports ?   █  (Y/N)>");
  EXPECT_EQ(station.ColoursAt(15, 59), Set(DataColours).Blinking());
  EXPECT_EQ(station.ColoursAt(15, 62), Set(NormalColours));
  // Three keys that are no answer cause a single beep in all.
  EXPECT_EQ(station.TakeBeeps(), 1);
  station.Type("n");
  EXPECT_EQ(station.Row(15), Blanks(20) + '<' + Blanks(45) + '>');
}

TEST_F(ConsoleRoutines, AQuestionTakesEitherCaseAndEsc) {
  using enum YesNoAnswer;
  const std::pair<std::string_view, YesNoAnswer> cases[] = {
      {"y", Yes}, {"Y", Yes}, {"n", No}, {"N", No}, {"<Esc>", Escape}};
  for (const auto& [keys, expected] : cases) {
    std::optional<YesNoAnswer> answer;
    Start([&](Console& console) { answer = console.ConfirmYesNo(13, "Correct ?"); });
    station.Type(keys);
    EXPECT_EQ(answer, expected) << keys;
  }
}

}  // namespace
}  // namespace checkbook
