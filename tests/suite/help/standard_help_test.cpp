/*
 * Drives the on-screen help of an entry form: hints on the bottom row, the help window and the
 * account lookup. The fixture adds two fields and a small help file, and a test changes the help
 * file, the chart or the expert flag before it calls Start. Keys then go in through Type, and the
 * screen, the form's state or the stored record shows the result. Lookup tests fill the chart with
 * StartWithChart and read the choice back through Picked.
 */
#include "engine/engine_trial.h"

namespace checkbook {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class StandardHelpTest : public EngineTrial {
 protected:
  StandardHelpTest() {
    form.fields.insert(form.fields.end(), {TextField(1, 5), TextField(1, 6)});
    // Text before the first "@" belongs to the program. After the field numbers, the rest of the
    // "@" line is the hint, and the lines below it are the help. Both kinds of line end and a tab
    // are mixed in on purpose.
    help_file =
        "About the program.\n\n"
        "@1 Type the account.\r\nAn account in the café's chart.\r\n\r\n"
        "@3-4,200 Type a letter.\nAny\tletter will do.\n";
  }

  // Accounts from 0010.00 in steps of 10.
  void StartWithChart(int count, const std::array<std::string, 3>& parameters = {}) {
    std::vector<std::string> accounts;
    for (int n = 1; n <= count; ++n) accounts.push_back(ZeroFilled(10 * n, 4) + ".00");
    company.InstallGeneralLedger(accounts);
    station.block.GLInstalled = true;
    // The lambda outlives this call, so it keeps its own copy of the parameters.
    on_field_help = [parameters](FieldHelp& help, const KeyedFile& chart) {
      OfferLookup(help, chart);
      help.LookupParams = parameters;
    };
    Start();
  }

  // Leaves the form with Esc after reading the field, so that calls can follow one another in a
  // loop without a new Start.
  std::string Picked(const std::string& typed, const std::string& in_list) {
    Type("<F1>" + typed + "<F2>" + in_list + "<Enter>");
    EXPECT_EQ(State().CurrentField, 2);
    std::string picked = Shown(3);
    Type("<Esc>");
    return picked;
  }
};

TEST_F(StandardHelpTest, HintsFollowTheFieldBelowTheLegendExceptForExperts) {
  Start();
  Type("<F1>");
  EXPECT_EQ(Trim(station.Row(25)), "Type the account.");
  EXPECT_THAT(station.Row(24), HasSubstr("<F9>=Completed"));
  Type("1<Enter>");
  EXPECT_EQ(station.Row(25), "");
  Type("<Enter><Enter>");
  EXPECT_EQ(Trim(station.Row(25)), "Type a letter.");

  station.block.SystemSettings.ExpertFlag() = "X";
  Start();
  Type("<F1>");
  EXPECT_EQ(station.Row(25), "");
}

TEST_F(StandardHelpTest, ShowsTheHelpOfTheFieldOrElseOfTheProgram) {
  Start();
  Type("?");
  EXPECT_THAT(station.Text(), HasSubstr("About the program."));
  Type("<Esc><F1>");
  const std::string before = station.Text();
  Type("?");
  // The second sentence isn't in the help file; it is added to the field's own text.
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("An account in the café's chart."),
                                    HasSubstr("Required.  From 0001.00 to 9998.99.")));
  Type("<Esc>");
  EXPECT_EQ(station.Text(), before);
  Type("1<Enter>?");
  EXPECT_THAT(station.Text(), HasSubstr("About the program."));

  on_field_help = [](FieldHelp& help, const KeyedFile&) { help.HelpFieldNumber = 250; };
  Type("<Enter>?");
  EXPECT_THAT(station.Text(), HasSubstr("Any letter will do."));
}

TEST_F(StandardHelpTest, ALongTextIsWrappedAndScrolls) {
  help_file = "";
  // One line of 200 words without a break, so any row break on the screen comes from the wrapping.
  for (int word = 1; word <= 200; ++word) *help_file += Join("word", ZeroFilled(word, 3), ' ');
  Start();
  Type("?<Up>");
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("│ word009 "), Not(HasSubstr("word200"))));
  Type("<PgDn><PgDn>");
  EXPECT_THAT(station.Text(), AllOf(HasSubstr("word200"), Not(HasSubstr("word001"))));
}

TEST_F(StandardHelpTest, WithoutAHelpFileOrAChartTheEntryGoesOn) {
  help_file.reset();
  Start();
  Type("<F1>?");
  EXPECT_THAT(station.Text(), HasSubstr("There is no help for this program."));
  Type("<Esc>12<F2><F9>");
  EXPECT_THAT(Stored(), testing::ElementsAre("0012.00"));
}

TEST_F(StandardHelpTest, TheLookupStartsNearWhatWasTypedAndScrolls) {
  StartWithChart(500);
  // An exact account wins: 40 finds 0040.00, not 4000.00. Without one, 41 goes to 4100.00, which
  // begins with it, and 41.5 to the next higher account, 0050.00. Nothing begins with 9, so that
  // list opens at its end. A page is 14 accounts: 2000 + 140 + 140 - 140 gives 2140.00.
  const struct {
    std::string typed, in_list, picked;
  } cases[] = {{"", "<Up><PgUp>", "0010.00"},
               {"40", "", "0040.00"},
               {"41", "", "4100.00"},
               {"41.5", "", "0050.00"},
               {"9", "<Down><PgDn>", "5000.00"},
               {"2000", "<Up*2>", "1980.00"},
               {"2000", "<Down*15>", "2150.00"},
               {"2000", "<PgDn><PgDn><PgUp>", "2140.00"},
               {"2000", "<End><Up>", "4990.00"},
               {"x", "<Home>", "0010.00"}};
  for (const auto& test : cases) {
    EXPECT_EQ(Picked(test.typed, test.in_list), test.picked) << test.typed << test.in_list;
  }
  Type("<F1>20<F2>");
  EXPECT_THAT(station.Text(), HasSubstr("0020.00  Account 0020.00"));
  // Esc drops the move in the list and leaves the typed text as it was.
  Type("<Down><Esc>");
  EXPECT_EQ(Shown(3), "20");
  EXPECT_EQ(State().CurrentField, 1);
}

TEST_F(StandardHelpTest, TheLookupKeepsToTheProgramsLimits) {
  // The parameters are the starting account, the lower limit and the upper limit. Of the accounts
  // 0010.00 to 0090.00, 0030.00 is the first within the limits and 0060.00 the last.
  StartWithChart(9, {"0040.00", "0025.00", "0065.00"});
  EXPECT_EQ(Picked("", ""), "0040.00");
  EXPECT_EQ(Picked("10", "<Up>"), "0030.00");
  EXPECT_EQ(Picked("90", "<Down>"), "0060.00");
}

}  // namespace
}  // namespace checkbook
