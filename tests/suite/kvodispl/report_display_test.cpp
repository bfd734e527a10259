/*
 * Feeds report files to the KVODISPL screen and checks scrolling, the conversion of characters and
 * page breaks, and where the user goes next. Show writes the report into the station's work
 * folder, names the program to follow and starts the display. That program decides whether the
 * bottom row warns of a posting. The last test starts the display itself, because there the report
 * has to be missing or a link.
 */
#include <gmock/gmock.h>

#include "frame/text.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class ReportDisplayTest : public testing::Test {
 protected:
  void Show(const std::string& report, std::string_view next_program = "KVOROPTS") {
    WriteFile(station.block.WorkPath + "REPORT.TST", report);
    station.block.NextProgram = next_program;
    station.Start("KVODISPL");
  }

  TestCompany company;
  Station station{company};
};

TEST_F(ReportDisplayTest, ScrollsAsFarAsTheReportReaches) {
  std::string report;
  for (int line = 1; line <= 100; ++line) {
    report += Fit(Join("Line ", FormatNumber(line)), 153) + "|\n";
  }
  Show(report);
  // The keys go to one running display, so each row starts where the one before it stopped. 21
  // lines are visible: PgDn goes from 3 to 24, the end is 100 - 21 + 1 = 80, and PgUp goes back to
  // 59.
  const std::pair<const char*, const char*> first_row_after[] = {
      {"<Up><Left>", "Line 1"},        {"<Down*2>", "Line 3"}, {"<PgDn>", "Line 24"},
      {"<End><Down>", "Line 80"},      {"<PgUp>", "Line 59"},  {"<Right><Home>", "Line 1"},
      {"<Right*9><Left*3>", "Line 1"},
  };
  for (const auto& [keys, row] : first_row_after) {
    station.Type(keys);
    EXPECT_EQ(station.Row(3), row) << keys;
  }

  station.Type("<End><Right*9>");
  // The screen is 80 wide, so the furthest view begins at column 154 - 80 + 1 = 75 and the bar
  // stands in the last cell.
  EXPECT_EQ(station.Row(23), Blanks(79) + '|');
  EXPECT_THAT(station.Row(24), HasSubstr("Lines 80-100, the end"));
  EXPECT_THAT(station.Row(24), HasSubstr("Columns 75-154"));
}

TEST_F(ReportDisplayTest, ShowsTheCodePageAndPageBreaks) {
  // Byte 82 hex is "é" in code page 437. A form feed on a line of its own becomes a row of dots;
  // one behind text adds no row. The last line counts without a line end.
  Show("Caf\x82\n\f\nSTOPPED\f\nno line end");
  station.Type("<PgDn><Right>");
  EXPECT_EQ(station.Row(3), "Café");
  EXPECT_THAT(station.Row(4), StartsWith("····"));
  EXPECT_EQ(station.Row(5), "STOPPED");
  EXPECT_EQ(station.Row(6), "no line end");
}

TEST_F(ReportDisplayTest, GoesOnOrAbandonsAndWarnsOfAPosting) {
  station.block.RunParameter = "10";
  for (const auto& [keys, next] :
       {std::pair{"<Enter>", "DWLEDGR"}, {"<F9>", "DWLEDGR"}, {"<Esc>", "MENU"}}) {
    // This Enter is typed before the report is on the screen and must not answer it. Otherwise the
    // <Esc> case would go on to DWLEDGR.
    station.TypeAhead("<Enter>");
    Show("", "DWLEDGR");
    EXPECT_THAT(station.Row(25), HasSubstr("will post"));
    const HandOverBlock before = station.block;
    station.Type(keys);
    EXPECT_EQ(station.Next(), next);
    EXPECT_TRUE(station.block == before);
  }
  Show("");
  EXPECT_THAT(station.Row(25), testing::Not(HasSubstr("post")));
}

// A link in place of the report would show the user somebody else's text for it.
TEST_F(ReportDisplayTest, AMissingOrLinkedReportIsAnErrorAndNothingIsPosted) {
  const TemporaryFolder home;
  WriteFile(home.Path() + "forged", "All is well\n");
  // The first case plants nothing and the second puts a link where the report belongs, so their
  // order matters: the link stays in the folder.
  const std::pair<std::function<void()>, const char*> reports[] = {
      {[] {}, "Error 53"},
      {[&] {
         std::filesystem::create_symlink(home.Path() + "forged",
                                         station.block.WorkPath + "REPORT.TST");
       },
       "Error 70"}};
  for (const auto& [plant, error] : reports) {
    plant();
    station.block.NextProgram = "DWLEDGR";
    station.Start("KVODISPL");
    EXPECT_THAT(station.Text(), HasSubstr(error));
    EXPECT_THAT(station.Text(), testing::Not(HasSubstr("All is well")));
    station.Type("<Enter>");
    EXPECT_EQ(station.Next(), "MENU");
  }
}

}  // namespace
}  // namespace checkbook
