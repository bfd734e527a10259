/*
 * Types keys into the trial program while it adds a record, then checks which field is current,
 * what was stored and which hooks ran. Most tests reshape the form first, since the program is
 * built from it at the start, and then script hooks to refuse or redirect the entry. The grid form
 * puts several one-character fields on a row, which tells a skipped row from a single step. The
 * date tests use a form of their own, in which three fields make up one date.
 */
#include "engine/engine_trial.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FieldEntryTest : public EngineTrial {
 protected:
  void StartAdding() {
    Start();
    Type("<F1>");
  }
  // Needs a started program, because State() follows a pointer that is null until then.
  int Field() { return State().CurrentField; }

  // Field 1 on row 3, fields 2 to 4 on row 4, fields 5 and 6 on row 5.
  void UseGrid() {
    // The record is 12 characters long: field 1 takes 1 to 7, and fields 2 to 6 take one character
    // each, from 8 to 12.
    form.fields = {form.fields[0],      TextField(1, 4, 10), TextField(1, 4, 12),
                   TextField(1, 4, 14), TextField(1, 5, 10), TextField(1, 5, 12)};
  }
};

TEST_F(FieldEntryTest, CallsTheHooksOfAnAddInOrder) {
  Start();
  // Drops the calls made during start-up, so the list begins with the menu key.
  calls.clear();
  Type("<F1>1<Enter>Ann<Enter>");
  // FieldShown comes twice in a row because the form has two fields. After the record is written
  // the engine starts on another new record, so the list ends as it began, in front of field 1.
  EXPECT_THAT(calls, ElementsAre("MenuKey", "NewRecord", "FieldShown", "FieldShown", "BeforeField",
                                 "AddField", "NextField", "BeforeField", "AddField", "NextField",
                                 "BeforeAdd", "RecordWritten", "NewRecord", "FieldShown",
                                 "FieldShown", "BeforeField"));
  EXPECT_THAT(Stored(), ElementsAre("0001.00Ann"));
}

TEST_F(FieldEntryTest, AProgramWithoutEventsStillHearsOfANewRecord) {
  // Must come before the start, because the program reads it only in OnProgramStart.
  wants_events = false;
  StartAdding();
  Type("1<Enter>");
  EXPECT_THAT(calls, ElementsAre("ProgramStart", "OpenFiles", "NewRecord", "FieldShown",
                                 "FieldShown", "AddField"));
}

TEST_F(FieldEntryTest, JudgesAnEntryByItsFieldsRules) {
  // A negative count of decimals is a minimum: with -2, "12" becomes "12.00" but "12.345" keeps
  // its third decimal. The range is checked on the unrounded value, so 1.0001 is above a maximum
  // of 1. A minimum without a maximum is not applied, which lets 1 pass below 5, and a blank in an
  // optional field passes whatever the range.
  const auto number = [](int decimals, const char* min, const char* max) {
    return FieldSpec{0,     FieldTypeNumber, 7,    3,  Column, false, decimals,
                     false, false,           true, "", min,    max};
  };
  // The entry is put in capitals before it is compared as text: "m" passes as "M ", while "MA"
  // lies after "M" and "AZ" before "B". The allowed list is read in steps of the field's width, so
  // "ABCDE" means "AB", "CD" and "E ". That is why "bc", which straddles two values, and a lone
  // "b" are refused.
  const auto text = [](const char* min, const char* max, const char* allowed) {
    return FieldSpec{0,    FieldTypeText, 2,     3,  Column, true, 0,
                     true, false,         false, "", min,    max,  allowed};
  };
  const struct {
    FieldSpec spec;
    std::string typed;
    std::string stored;  // "" when it is refused
  } cases[] = {
      {number(2, "-5.00", "9.99"), "-5", "  -5.00"},
      {number(2, "-5.00", "9.99"), "-5.01", ""},
      {number(2, "-5.00", "9.99"), "10", ""},
      {number(2, "5", ""), "1", "   1.00"},
      {number(2, "5", "9"), " ", "       "},
      {number(-2, "", ""), "12.345", " 12.345"},
      {number(-2, "", ""), "12", "  12.00"},
      {number(-2, "", ""), ".123456", ""},
      {number(-2, "0", "1"), "1.0001", ""},
      {text("", "", ""), " ", ""},
      {text("B", "M", ""), "m", "M "},
      {text("B", "M", ""), "ma", ""},
      {text("B", "M", ""), "az", ""},
      {text("", "", "ABCDE"), "cd", "CD"},
      {text("", "", "ABCDE"), "e", "E "},
      {text("", "", "ABCDE"), "bc", ""},
      {text("", "", "ABCDE"), "b", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    form.fields[0] = test.spec;
    StartAdding();
    Type(test.typed + "<Enter>");
    const bool refused = test.stored.empty();
    EXPECT_EQ(Field(), refused ? 1 : 2);
    EXPECT_EQ(station.TakeBeeps(), refused ? 1 : 0);
    // A refused entry compares "" with "", so only the field number and the beep judge it.
    EXPECT_EQ(refused ? "" : LiveForm().FieldValue(1).Text(), test.stored);
  }
}

TEST_F(FieldEntryTest, F9ChecksTheRemainingFieldsAndStopsAtTheFirstRefused) {
  UseGrid();
  form.fields[1].FieldDefault = "d";
  form.fields[3].FieldRequired = true;
  StartAdding();
  // F9 gives field 2 its default, passes the optional field 3 as blank, and stops at field 4,
  // which is required and empty.
  Type("1<F9>");
  EXPECT_EQ(Field(), 4);
  Type("x<Enter>");
  EXPECT_EQ(Field(), 5);
  Type("<F9>");
  EXPECT_THAT(Stored(), ElementsAre("0001.00d x"));
}

TEST_F(FieldEntryTest, ARefusedFieldCanBeLeftOnlyBackwardAndIsCheckedAgain) {
  // Both fields now take numbers, so the "x" typed in the second is refused.
  form.fields[1] = form.fields[0];
  form.fields[1].FieldRow = 4;
  StartAdding();
  // Enter, CtrlN and F9 are all tried on the refused field, and none gets past it.
  Type("1<Enter>x<Enter><CtrlN><F9>");
  EXPECT_EQ(Field(), 2);
  Type("<Up>");
  EXPECT_EQ(Field(), 1);
  EXPECT_EQ(Shown(4), "x");
  // The "x" survived the move to field 1, so F9 meets it again and comes back to field 2.
  Type("<F9>");
  EXPECT_EQ(Field(), 2);
  EXPECT_THAT(Stored(), IsEmpty());
}

TEST_F(FieldEntryTest, AFieldHookRefusesWithOrWithoutTheBeep) {
  StartAdding();
  for (const Verdict verdict : {Refuse, RefuseQuietly}) {
    RefuseIn("AddField", verdict);
    Type("5<Enter>");
    EXPECT_EQ(Field(), 1);
    // The entry is already in its stored form when the hook refuses it, so the screen shows
    // "0005.00" and not "5".
    EXPECT_EQ(Shown(3), "0005.00");
    EXPECT_EQ(station.TakeBeeps(), verdict == Refuse ? 1 : 0);
  }
}

TEST_F(FieldEntryTest, SkipsTheRestOfARowButNeverTheLastField) {
  UseGrid();
  StartAdding();
  // From field 2 the key passes fields 3 and 4 of the same row and lands on 5. Pressed there it
  // stops at 6, though that is on the same row, because 6 is the last field.
  Type("1<Enter><CtrlN>");
  EXPECT_EQ(Field(), 5);
  Type("<CtrlN>");
  EXPECT_EQ(Field(), 6);
}

TEST_F(FieldEntryTest, ABackwardMoveThatAHookForcesEndsTheSkipping) {
  UseGrid();
  // Hands the page key back to the engine. With events on, the program otherwise keeps it and the
  // page does not turn.
  hooks["PageKey"] = [this] { State().PageKeyConsumed = false; };
  hooks["AddField"] = [this] {
    // Field 4 sends the entry back to 3. If the skipping went on from there, it would reach 4
    // again and never end.
    if (Field() == 4) State().FieldExitKey = ExitBack;
  };
  for (const std::string skip : {"<CtrlN>", "<PgDn>", "<F9>"}) {
    StartAdding();
    Type("1<Enter>" + skip);
    EXPECT_EQ(Field(), 3) << skip;
  }
}

TEST_F(FieldEntryTest, ARefusalWhereNothingCanBeTypedReturnsToTheUser) {
  UseGrid();
  // Nothing can be typed in fields 3 and 4, and the BeforeField hook passes over field 2 on the
  // way forward. The refusal at 4 still has to end where the user can act, which is field 2.
  form.fields[2].FieldType = form.fields[3].FieldType = FieldTypeKeep;
  int refused_field = 4;
  hooks["AddField"] = [&] { State().ErrorFlag = Field() == refused_field ? Refuse : GoOn; };
  hooks["BeforeField"] = [this] { State().SkipFieldEdit = Field() == 2; };
  StartAdding();
  Type("1<Enter>");
  EXPECT_EQ(Field(), 2);

  // The hook holds this variable by reference, so the refusal now moves to field 1. There is no
  // earlier field to return to, and the add is given up.
  refused_field = 1;
  form.fields[0].FieldType = FieldTypeKeep;
  StartAdding();
  EXPECT_TRUE(AtTopMenu());
}

TEST_F(FieldEntryTest, HooksSteerTheEntry) {
  UseGrid();
  hooks["BeforeField"] = [this] {
    State().SkipFieldEdit = Field() == 2;
    State().CurrentFieldLength = 5;
    // Field 1 is seven wide, and this makes the shorter length set above count for it: "12.00"
    // fits into five characters.
    if (Field() == 1) State().EditExitCode = EditKeepLength;
  };
  hooks["NextField"] = [this] {
    // NextField runs when the number has already moved on, so leaving field 3 is seen here as 4,
    // and the entry jumps to 6.
    if (Field() == 4) State().CurrentField = 6;
  };
  StartAdding();
  Type("123<Enter>");
  EXPECT_EQ(Field(), 1);  // "123.00" is more than five characters
  Type("12<Enter>");
  EXPECT_EQ(Field(), 3);

  Type("a<PgDn>");  // the program keeps the key
  EXPECT_EQ(Field(), 3);
  Type("<Enter>");
  EXPECT_EQ(Field(), 6);

  hooks["FieldEscape"] = [this] {
    // Turns Esc into a normal completion, so the "z" is kept and the record is written.
    State().EditExitCode = EditDone;
    State().FieldExitKey = ExitCompleted;
  };
  Type("z<Esc>");
  // "12.00" fills 5 of field 1's 7 characters, "a" is field 3 at position 9, and "z" is field 6 at
  // position 12.
  EXPECT_THAT(Stored(), ElementsAre("12.00   a  z"));
}

TEST_F(FieldEntryTest, F10TakesTheValueOfTheLastCompletedEntry) {
  StartAdding();
  // No entry has been completed yet, so F10 replaces the "x" with a blank. It also ends the field,
  // which stores the record.
  Type("1<Enter>x<F10>");
  Type("2<Enter>Ann<Enter>");
  // This add is abandoned, so "Bob" does not count and the next F10 still gives "Ann".
  Type("3<Enter>Bob<Up><Esc><F1>");
  Type("4<Enter><F10>");
  EXPECT_THAT(Stored(), ElementsAre("0001.00", "0002.00Ann", "0004.00Ann"));
}

TEST_F(FieldEntryTest, FillsDefaultsAndClockFieldsAndShowsNoSecrets) {
  form.fields.resize(1);
  for (const FieldKind type : {FieldTypeMonth, FieldTypeDay, FieldTypeYear, FieldTypeText}) {
    form.fields.push_back({.FieldType = type, .FieldLength = 2, .FieldDefault = "??"});
  }
  for (const FieldKind type : {FieldTypeTodayMonth, FieldTypeTodayDay, FieldTypeTodayYear,
                               FieldTypeHour, FieldTypeMinute}) {
    form.fields.push_back({.FieldType = type, .FieldLength = 2});
  }
  form.fields.push_back(TextField(6, 5));
  // A decimals count of 1 on a text field hides what is typed: row 5 stays empty while "secret"
  // reaches the record.
  form.fields.back().FieldDecimals = 1;
  form.fields[1].FieldZeroPad = true;
  StartAdding();
  // Set after the add has begun: the clock fields take the time when the entry passes them, not
  // when the program started.
  station.now = {1989, 1, 2, 3, 4};
  // Five Enters cover field 1 and the four fields with defaults. The clock fields fill themselves
  // and take no key.
  Type("1<Enter*5>secret");
  EXPECT_EQ(Shown(5), "");
  EXPECT_THAT(station.Row(1), HasSubstr("Company TST"));  // no field without a row was drawn
  RefuseIn("BeforeAdd");
  Type("<Enter>");
  EXPECT_EQ(Shown(5), "");
  hooks.clear();
  Type("<F9>");
  EXPECT_THAT(Stored(), ElementsAre("0001.00"
                                    "033188??"
                                    "010289"
                                    "0304"
                                    "secret"));
}

TEST_F(FieldEntryTest, FollowsItsFieldsOverSeveralPages) {
  UseGrid();
  form.pages.push_back({"Second page"});
  form.fields[4].FieldPage = form.fields[5].FieldPage = 1;
  // Without events the engine turns the page itself. PgDn goes to the first field of the next
  // page, and PgUp to the last field of the page before.
  wants_events = false;
  StartAdding();
  Type("1<PgDn>");
  EXPECT_EQ(Field(), 5);
  EXPECT_EQ(station.Row(3), "Second page");
  EXPECT_THAT(station.Row(24), HasSubstr("<F9>=Completed"));
  Type("<PgUp>");
  EXPECT_EQ(Field(), 4);
  EXPECT_EQ(station.Row(3), "Account  0001.00");
}

class DateEntryTest : public FieldEntryTest {
 protected:
  DateEntryTest() {
    // The parts adjoin in the record as month, day and year in characters 1 to 6, with the text
    // field at 7.
    form.fields = {DatePart(FieldTypeMonth, 3, 10), DatePart(FieldTypeDay, 3, 13),
                   DatePart(FieldTypeYear, 3, 16), TextField(1, 4)};
    form.pages = {{"Date     __/__/__"}};
  }
};

TEST_F(DateEntryTest, RefusesADayThatDoesNotExistAndABlankOneInSilence) {
  StartAdding();
  // The second Enter leaves the day blank, which is refused without a beep.
  Type("2<Enter><Enter>");
  EXPECT_EQ(station.TakeBeeps(), 0);
  Type("30<Enter>");
  EXPECT_EQ(station.TakeBeeps(), 1);
  // Day 29 passes while the year is still unknown. The year 87 is then refused, since February had
  // no 29th in 1987, and 88 is accepted.
  Type("29<Enter>87<Enter>");
  EXPECT_EQ(Field(), 3);
  Type("88<F9>");
  EXPECT_THAT(Stored(), ElementsAre("022988"));
}

TEST_F(DateEntryTest, DayFirstChangesTheOrderOnTheScreenButNotInTheRecord) {
  station.block.SystemSettings.Set(SystemRecord::DateOrderFlag, 0);
  StartAdding();
  // The day comes first here, so this is April 31, which is refused at the month.
  Type("31<Enter>4<Enter>");
  EXPECT_EQ(station.TakeBeeps(), 1);
  // Two steps lead from the year over the month to the day. The third has nowhere further to go.
  Type("5<Enter>88<Up><Up><Up>");
  EXPECT_EQ(station.Cursor(), (Position{3, 10}));
  EXPECT_EQ(Shown(3), "31/05/88");
  Type("<F9>");
  EXPECT_THAT(Stored(), ElementsAre("053188"));
}

TEST_F(DateEntryTest, InASearchEachPartIsANumberOfItsOwn) {
  form.fields.insert(form.fields.begin(), TextField(7, 5));
  company.Add(std::vector{RecordOf("A      022988"), RecordOf("B      023088")});
  Start();
  // February 30 would be refused in an add. A search compares the parts separately, so it finds
  // record B.
  Type("<F4><Enter>2<Enter>30<F9>");
  EXPECT_EQ(Shown(3), "02/30/88");
}

TEST_F(FieldEntryTest, AHotKeysTextBecomesTheEntry) {
  station.block.SystemSettings.Set(SystemRecord::HotKey2, ScanCodeOf(KeyF7));
  Start();
  // The pop-up has nothing to offer yet, so F7 changes nothing, neither at the menu nor over "An".
  Type("<F7><F1>1<Enter>An<F7>");
  EXPECT_EQ(Shown(4), "An");
  hot_key_entry = "  ABC ";
  // The text replaces "An", loses its outer blanks and completes the field. The record is stored
  // without an Enter.
  Type("<F7>");
  EXPECT_THAT(Stored(), ElementsAre("0001.00ABC"));
  EXPECT_EQ(station.TakeBeeps(), 0);
}

}  // namespace
}  // namespace checkbook
