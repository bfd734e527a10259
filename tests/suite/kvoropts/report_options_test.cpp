/*
 * Drives the KVOROPTS screen, which asks for a report's date, balance, kind and destination and
 * hands them on as one string of fixed places. Start sets the report, the program to follow and
 * the string handed in. Tests then type answers and compare the string in the hand-over block, the
 * objection on row 19 or the next program. The account's last statement date, 02/29/88, is what
 * the doubts about a new date are measured against.
 */
#include <gmock/gmock.h>

#include "reports/report_parameters.h"
#include "support/records.h"
#include "support/station.h"

namespace checkbook {
namespace {

using testing::HasSubstr;

// What follows the destination.
const std::string OtherOptions = "001" + Blanks(15) + "N000";

class ReportOptionsTest : public testing::Test {
 protected:
  ReportOptionsTest() { company.Add(BankAccount({.statement_date = "880229"})); }

  // Without a program to follow, the report itself comes next.
  void Start(std::string_view report, const std::string& parameters, std::string_view next = {}) {
    block.ProgramName = report;
    block.NextProgram = next.empty() ? report : next;
    block.ReportParameters = parameters;
    station.Start("KVOROPTS");
  }

  // Members are set up in the order of their declaration, so the heading has to stand before the
  // marked copy, and the station before the reference to its block.
  const std::string heading = ReportAccountHeading(BankAccount(), 78);
  const std::string marked = ReportMarker + heading;
  TestCompany company;
  Station station{company};
  HandOverBlock& block = station.block;
};

TEST_F(ReportOptionsTest, WritesTheLayoutThatEachReportReads) {
  // The marker at the front is not handed on. An amount takes twelve places: for CLEARING, -12.5
  // becomes six blanks and "-12.50" between the date and the destination S. XFERRPT hands on P
  // although S was handed in and "s" was typed.
  const struct {
    std::string report, handed_in, keys, handed_on;
  } cases[] = {
      {"CLEARING", marked + Blanks(18), "022988<Enter>-12.5<Enter><Enter>",
       heading + "022988      -12.50S"},
      {"FINALIZE", marked + "022988     1000.00", "<Up>p<Enter>", heading + "022988     1000.00P"},
      {"DWPRINT", marked + Blanks(6), "033188<Enter>p<Enter>", heading + "033188 P"},
      {"REGISTR", ReportMarker + marked + Blanks(5), "<F9>", heading + "      S"},
      {"CSHALL", ReportMarker + marked + "     T", "<Enter*3>", heading + "      TS"},
      {"CSHTOT", "", "0399<Enter>033188<Enter>x<Up><Down>e<F9>", "033188ES"},
      {"GLTRAIL", "", "0388<F9>", "0388S"},
      {"XFERRPT", "S left over", "s<Enter>", "P"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.report);
    Start(each.report, each.handed_in);
    station.Type(each.keys);
    EXPECT_EQ(station.Next(), each.report);
    EXPECT_EQ(block.ReportParameters, each.handed_on + OtherOptions);

    // Started afresh, because the first run has already replaced the parameters.
    Start(each.report, each.handed_in);
    station.Type("<Esc>");
    EXPECT_EQ(station.Next(), "MENU");
  }
}

TEST_F(ReportOptionsTest, RefusesWhatIsImpossibleInItsField) {
  // The row is where the cursor must end up. F9 completes the screen from any field, so in
  // "12x<Up><F9>" the cursor returns to the amount on row 12 although it had moved up to the date.
  // February 30 and month 13 are refused as well.
  const struct {
    const char *report, *keys, *objection;
    int row;
  } cases[] = {
      {"CLEARING", "<F9>", "statement's date", 10},
      {"CLEARING", "023088<Enter>", "statement's date", 10},
      {"CLEARING", "033188<F9>", "ending balance", 12},
      {"CLEARING", "033188<Enter>1.234<Enter>", "an amount", 12},
      {"CLEARING", "033188<Enter>12x<Up><F9>", "an amount", 12},
      {"CLEARING", "033188<Enter>99999999999<F9>", "an amount", 12},
      {"DWPRINT", "33188<Enter>", "a date", 10},
      {"CSHALL", "<Enter>x<Enter>", "T or E", 12},
      {"GLTRAIL", "<Enter>", "period", 10},
      {"GLTRAIL", "1388<Enter>", "period", 10},
      {"GLTRAIL", "1288<Enter>1<Enter>", "S or P", 12},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.keys);
    // The std::string makes this a comparison of the texts; two plain pointers would compare
    // addresses. GLTRAIL gets no account heading.
    Start(each.report, each.report == std::string{"GLTRAIL"} ? "" : marked);
    station.Type(each.keys);
    EXPECT_THAT(station.Row(19), HasSubstr(each.objection));
    EXPECT_EQ(station.Cursor().row, each.row);
  }
}

TEST_F(ReportOptionsTest, OnlyYesLeavesAnUnlikelyStatementDateAndItIsAskedOnce) {
  // 02/28 is one day before the account's last statement, and 04/01 is one day past the latest
  // date that raises no doubt here, 03/31.
  for (const auto& [date, doubt] :
       {std::pair{"022888", "before the last statement"}, {"040188", "after today"}}) {
    Start("CLEARING", marked);
    station.Type(date);
    // "n" and Esc both lead back to the date on row 10, and the next Enter asks again. After "y"
    // the F9 below passes without another question.
    for (const char* answer : {"n", "<Esc>", "y"}) {
      EXPECT_EQ(station.Cursor().row, 10);
      station.Type("<Enter>");
      EXPECT_THAT(station.Row(19), HasSubstr(doubt));
      station.Type(answer);
    }
    station.Type("5<F9>");
    EXPECT_EQ(station.Next(), "CLEARING");
  }
}

TEST_F(ReportOptionsTest, OffersAStringThatIsHandedBackAgain) {
  const std::string parameters = heading + "033188EP" + OtherOptions;
  // Whichever of these two is named as the next program, the report itself has to follow.
  for (const char* next : {"KVOROPTS", "MENU"}) {
    Start("CSHALL", ReportMarker + parameters, next);
    station.Type("<F9>");
    EXPECT_EQ(station.Next(), "CSHALL");
    EXPECT_EQ(block.ReportParameters, parameters);
  }
}

TEST_F(ReportOptionsTest, KeepsTheProvedStatementAfterATerminatedReconciliationReport) {
  block.ReportState = "3";
  block.RunParameter = "2";
  Start("CSHALL", marked + "033188     1150.00P" + OtherOptions, "FINALIZE");
  EXPECT_THAT(station.Row(10), HasSubstr("03/31/88"));
  // Up and ShiftTab must not reach the proved date or balance, so the "s" lands in the
  // destination. Only P changes to S in the string.
  station.Type("<Up><ShiftTab>s<Enter>");
  EXPECT_EQ(station.Next(), "FINALIZE");
  EXPECT_EQ(block.RunParameter, "2");
  EXPECT_EQ(block.ReportParameters, heading + "033188     1150.00S" + OtherOptions);
}

TEST_F(ReportOptionsTest, AnUnknownReportIsAnError) {
  // KVOROPTS is the options screen and no report, so there is no layout for it.
  Start("KVOROPTS", "");
  EXPECT_THAT(station.Text(), HasSubstr("Error 73"));
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "MENU");
}

}  // namespace
}  // namespace checkbook
