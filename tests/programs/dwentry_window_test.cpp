/*
 * Tests the scrolling window of DWENTRY, six rows on the screen over up to 999 lines of an entry.
 * Keys move the window and change lines in and out of view; the checks then compare the top row
 * and the totals with the lines that <F9> stores. The bank's own line, number 000, stands above
 * the window and does not scroll. The random test at the end mixes the same keys and holds the
 * program to one rule: what is stored is what was shown.
 */
#include <random>

#include "programs/dwentry_fixture.h"

namespace checkbook {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

TEST_F(DwentryTest, TwentyLinesArePagedAndStoredWithTheBanksOwn) {
  InstallLedger();
  Open("<F1>" + Header("d", "210") + Credits(20));
  const struct {
    std::string_view keys, top_credit;
  } moves[] = {
      {"", "16.00"},       {"<PgDn>", "16.00"}, {"<PgUp>", "10.00"}, {"<PgUp>", "4.00"},
      {"<PgUp>", "1.00"},  {"<PgUp>", "1.00"},  {"<PgDn>", "7.00"},  {"<Up*21>", "6.00"},
      {"<Up>", "5.00"},    {"<PgDn>", "11.00"}, {"<Up*2>", "9.00"},  {"<PgDn>", "15.00"},
      {"<PgDn>", "20.00"},
  };
  // A page is six lines: 16 goes to 10 and 4, then stops at 1. At the other end 15 goes to 20 and
  // not to 21, so that a line stays in view. The totals cover lines out of view as well.
  for (const auto& move : moves) {
    station.Type(move.keys);
    ASSERT_EQ(CreditInRow(1), move.top_credit) << move.keys;
    ASSERT_EQ(Totals(), "210.00/210.00");
  }
  station.Type("<F9>");
  ASSERT_THAT(Lines(), SizeIs(21));
  EXPECT_EQ(Lines().front(), "000 1000.00 210.00/");
  EXPECT_EQ(Lines().back(), "020 4000.00 /20.00");
}

// Lines that were never scrolled into view still have to be written back, whether the cursor
// passed none, some or all of them.
TEST_F(DwentryTest, AFoundEntryLosesNoLineHoweverLittleOfItIsVisited) {
  InstallLedger();
  AddEntry({}, 20);
  const auto lines = Lines();
  for (const char* keys :
       {"", "<PgDn>", "<Enter*20><PgDn*4>", "<Enter*28><PgUp>", "<CtrlN*5><PgDn>"}) {
    Open(Join(ChangeFirstEntry, keys, "<F9>"));
    EXPECT_EQ(Message(), "") << keys;
    EXPECT_THAT(station.Text(), testing::HasSubstr("change this record")) << keys;
    EXPECT_EQ(Lines(), lines) << keys;
  }
}

TEST_F(DwentryTest, ALastLineThatIsBlankedInAChangeIsNotStoredAgain) {
  AddEntry({}, 2);
  Open(Join(ChangeFirstEntry, "<Enter*2>2<Enter*4> <Enter> <Up*3> <F9>"));
  EXPECT_THAT(Lines(), testing::ElementsAre("000 1000.00 2.00/", "001 4000.00 /2.00"));
}

TEST_F(DwentryTest, TheWindowStillScrollsAfterAnF9) {
  InstallLedger();
  Open("<F1>" + Header("d", "1") + Credit("4000", "1") + "<F9>");  // stored
  station.Type(Header("d", "28") + "<F9>");                        // refused in a field
  station.Type(Credits(7));
  EXPECT_EQ(CreditInRow(1), "3.00");
  station.Type("4000<Enter>1<F9>");  // refused as a whole
  EXPECT_EQ(Totals(), "29.00/28.00");
  station.Type("<Enter*35> <F9>");
  // Two lines of the first entry, then the bank's line and seven credits; the eighth row has lost
  // its amount and is not stored.
  EXPECT_THAT(Lines(), SizeIs(2 + 8));

  station.Type("<Esc><F4><Enter>1003<F9><F2><F9><F2><Enter*36>");
  EXPECT_EQ(CreditInRow(1), "2.00");
}

TEST_F(DwentryTest, SkippingTheLastRowCompletesTheEntry) {
  // <CtrlN> leaves the window's sixth row, and <Enter> then stores without an <F9>. The row has an
  // account but no amount, which leaves the bank's line and five credits.
  Open("<F1>" + Header("d", "1") + Credits(5) + "4000<CtrlN><Enter>");
  EXPECT_THAT(Lines(), SizeIs(6));
}

TEST_F(DwentryTest, ALineOutOfViewIsHeldToTheSameRules) {
  const std::string erase_line_7 = "<Up*4> <PgUp>";
  Open("<F1>" + Header("d", "28") + Credits(7) + erase_line_7 + "<F9>");
  EXPECT_EQ(Message(), "* Entry must have an account *");
  EXPECT_EQ(CreditInRow(1), "7.00");

  Open("<F1>" + Header("d", "7") + Credit("4000", "1"));
  for (int line = 2; line <= 7; ++line) station.Type(Credit("1010", "1"));
  station.Type("<ShiftTab*40>t<F9>");
  EXPECT_EQ(Message(), "* Must be a bank account *");
  EXPECT_THAT(Entries(), IsEmpty());

  AddEntry({}, 2);
  Open(Join(ChangeFirstEntry, "<Enter*4> <F9>"));
  EXPECT_EQ(Message(), "* Entry must have an account *");
  EXPECT_EQ(Lines().back(), "002 4000.00 /1.00");
}

TEST_F(DwentryTest, TheWindowEndsAtLine999) {
  AddEntry({}, 999);
  // 170 pages of six lines would reach past 999, the highest number that three digits hold. The
  // window must stop there, and the 5000 lands in that last line.
  Open(Join(ChangeFirstEntry, "<Enter*20><PgDn*170><Enter*4>5000<F9>"));
  ASSERT_THAT(Lines(), SizeIs(1000));
  EXPECT_EQ(Lines().back(), "999 5000.00 /1.00");
}

TEST_F(DwentryTest, RefusedTextIsTakenBackWhenTheCursorLeavesIt) {
  InstallLedger();
  // Each text is refused by its field, and the cursor then leaves by a key other than the one that
  // confirms. The earlier value must come back, or the totals would move or <F9> would be refused.
  for (const char* keys : {"<Enter*2>1.234<PgUp>", "<Enter*2>x<Enter>0<Up*3>", "4444<Enter><PgDn>",
                           "1000<Up>", "<Enter>999999999<ShiftTab>"}) {
    Open("<F1>" + Header("d", "28") + Credits(7) + "<Up*4>" + keys);
    EXPECT_EQ(Totals(), "28.00/28.00") << keys;
    station.Type("<PgUp><F9>");
    EXPECT_EQ(Lines().back(), "007 4000.00 /7.00") << keys;
  }
  EXPECT_THAT(Entries(), SizeIs(5));
}

class DwentryRandomKeys : public DwentryTest, public testing::WithParamInterface<unsigned> {
 protected:
  // Choices must not be empty, as the remainder is taken by their number. The seed is the test's
  // parameter, so a failing run can be repeated.
  std::string Any(const std::vector<std::string>& choices) {
    return choices[random_() % choices.size()];
  }

  bool InWindow() const { return station.Cursor().row >= 14 && station.Cursor().row <= 19; }
  bool AtBlankAccount() const {
    return InWindow() && station.Cursor().column == 7 &&
           station.TextAt(station.Cursor().row, 7, 7).empty();
  }

  // Goes to what stands in the way of F9. 4000 will do as an account and as an amount.
  void Mend() {
    // From the header, <Enter> is pressed until a row without an account is reached, so that 4000
    // overwrites neither a header field nor an account already given.
    if (!InWindow()) {
      while (!AtBlankAccount()) station.Type("<Enter>");
    }
    station.Type("4000<Enter>");
  }

 private:
  std::mt19937 random_{GetParam()};
};

TEST_P(DwentryRandomKeys, WhatIsStoredIsWhatWasShown) {
  Open("<F1>" + Header("d", "50") + Credits(15));
  for (int step = 0; step < 300; ++step) {
    // Text is typed in the window alone, which leaves the header valid; a step that ends in the
    // header is led back by <Enter>.
    if (InWindow()) station.Type(Any({"", "", "12.34", "7", " ", "x", "1.234", "0", "123456789"}));
    station.Type(Any({"<Enter>", "<Enter>", "<Enter>", "<Up>", "<ShiftTab>", "<PgUp>", "<PgDn>"}));
    if (!InWindow()) station.Type("<Enter>");
  }

  std::string totals;
  std::vector<std::string> credits;
  for (int attempt = 0; Entries().empty(); ++attempt) {
    ASSERT_LT(attempt, 100) << station.Text();
    if (attempt > 0) Mend();
    // Read before each <F9>, because a successful one clears the form.
    totals = Totals();
    credits = {CreditInRow(1), CreditInRow(3), CreditInRow(6)};
    station.Type("<F9>");
  }

  Money debit;
  Money credit;
  for (const GlDistributionRecord& line : company.All<GlDistributionRecord>()) {
    debit += Money::Parse(line.DebitAmount());
    credit += Money::Parse(line.CreditAmount());
  }
  EXPECT_EQ(totals, debit.Text() + "/" + credit.Text());
  for (const std::string& line : Lines()) {
    // An amount is absent or between 1.00 and 9999.99, so 0, x, 1.234 and 123456789 must not have
    // got through.
    EXPECT_THAT(line, MatchesRegex(R"(... [0-9]{4}\...( |/|[1-9][0-9]{0,3}\.[0-9]{2})*)"));
  }
  for (const std::string& shown : credits) {
    if (!shown.empty()) {
      EXPECT_THAT(Lines(), Contains(EndsWith("/" + shown)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DwentryRandomKeys, testing::Range(1U, 9U));

}  // namespace
}  // namespace checkbook
