/*
 * Lets the user fill in a report's options and puts them into the block's parameter string. Run
 * picks the form, TakeParameters cuts the incoming string into values_, AskFields edits and checks
 * these, and CompletedParameters builds the new string. An index means the same field in
 * form_.fields and in values_, so the two must keep the same order and length. The block's string
 * is not touched until the user has accepted the form.
 */
#include "suite/kvoropts/report_options.h"

#include <algorithm>

#include "frame/dates.h"
#include "frame/text.h"

namespace checkbook {
namespace {

constexpr int AccountRow = 4;
constexpr int LastStatementRow = 5;
constexpr int WindowTop = 8;
constexpr int WindowLeft = 7;
constexpr int WindowWidth = 68;
constexpr int LabelColumn = 11;
constexpr int ValueColumn = 31;
constexpr int HintColumn = 46;
constexpr int ObjectionRow = 19;

// Fields stand on alternate rows: 10, 12 and 14 for the first three.
int RowOf(std::size_t index) { return WindowTop + 2 + 2 * static_cast<int>(index); }

bool IsTypedDate(std::string_view mmddyy) { return IsValidDate(RecordDate(mmddyy)); }

}  // namespace

void ReportOptions::Run() {
  run_.request.FileName = block_.ProgramName;  // for the error window
  // The form comes first, since TakeParameters needs its layout. The account heading found there
  // is then needed to read the last statement.
  form_ = OptionFormFor(block_);
  TakeParameters();
  if (block_.ProgramName == "CLEARING") ReadLastStatement();

  DrawForm();
  if (!(form_.fields.empty() ? AskToGoOn() : AskFields())) return;

  block_.ReportParameters = CompletedParameters();
  run_.StartProgram(ProgramToStart());
}

void ReportOptions::TakeParameters() {
  std::string_view parameters = block_.ReportParameters;
  while (parameters.starts_with(ReportMarker)) parameters.remove_prefix(1);
  // Options that begin within the heading's width leave no room for one, so account_heading_ stays
  // empty.
  if (form_.layout.options > AccountHeadingWidth) {
    account_heading_ = Slice(parameters, 1, AccountHeadingWidth);
  }

  // PRINTRUN's string ends with the default basis, where the last digit of the date belongs.
  const bool ends_with_basis = Length(parameters) == CashDetailLayout.basis - 1;
  // Left in place, the T would count as part of the date, and a date of blanks would not be seen
  // as blank.
  if (ends_with_basis && parameters.ends_with('T')) parameters.remove_suffix(1);

  for (const OptionField& field : form_.fields) {
    const std::string_view offered = Slice(parameters, field.position, field.width);
    // Fitted to the field's width, so that Overwrite later fills exactly the field's own place.
    values_.push_back(Fit(IsBlank(offered) ? field.preset : offered, field.width));
  }
}

// If the account is not found, last_statement_ stays empty: no last statement is shown, and no
// date counts as too early. The file is closed again before the user is asked anything.
void ReportOptions::ReadLastStatement() {
  files_.CallBankControlFile(OpOpen);
  if (files_.ReadBankAccount(ParseReportParams(account_heading_, {}).account) == StatusOk) {
    last_statement_ = files_.control.Record();
  }
  OnCloseFiles();
}

std::string ReportOptions::CompletedParameters() const {
  PrintOptions options;
  options.PrintDest() = "P";
  options.PrintCopies() = "001";
  options.PrintBanner() = "N";
  options.PrintForm() = "000";
  // The heading is padded to end just before layout.options, so that the print options begin
  // there. The values go in afterwards, and the destination replaces what stands at that position.
  std::string parameters = Join(Fit(account_heading_, form_.layout.options - 1), options.Image());
  for (std::size_t index = 0; index < values_.size(); ++index) {
    Overwrite(parameters, form_.fields[index].position, values_[index]);
  }
  return parameters;
}

// A report that hands back for another run names KVOROPTS or the menu as the next program.
std::string ReportOptions::ProgramToStart() const {
  const std::string& next = block_.NextProgram;
  // Another name in NextProgram is started in place of the report.
  const bool handed_back = next.empty() || next == "KVOROPTS" || next == block_.ReturnProgram;
  return handed_back ? block_.ProgramName : next;
}

void ReportOptions::DrawForm() {
  console_.ShowNewScreen();
  console_.SetDataColours();
  console_.ShowMessage(AccountRow, Trim(account_heading_));
  console_.SetNormalColours();
  if (last_statement_) {
    console_.ShowMessage(
        LastStatementRow,
        Join("The last statement ended on ", DisplayDate(last_statement_->StatementDate()), " at ",
             Trim(last_statement_->EndingStatementBalance())));
  }

  // Leaves room for at least one row, which the remark needs when there are no fields. Three
  // fields end the window on row 16, which makes it 9 rows high and keeps it clear of
  // ObjectionRow.
  const int bottom = RowOf(std::max<std::size_t>(form_.fields.size(), 1));
  run_.runtime.windows.DrawWindow(console_.ColoursOf(NormalColours),
                                  {WindowTop, WindowLeft, WindowWidth, bottom - WindowTop + 1});
  console_.ShowMessage(RowOf(0), form_.remark);
  for (std::size_t index = 0; index < values_.size(); ++index) {
    console_.SetNormalColours();
    console_.PrintAt(RowOf(index), LabelColumn, form_.fields[index].label);
    console_.PrintAt(RowOf(index), HintColumn, form_.fields[index].hint);
    DrawValue(index);
  }
  console_.SetEmphasisColours();
  // Drawn after the window, since it lies on the window's top row.
  console_.PrintAt(WindowTop, WindowLeft + 2, Join(' ', form_.heading, ' '));

  console_.SetNormalColours();
  console_.ShowMessage(StatusRow, form_.fields.empty()
                                      ? "<Enter> or <F9> prints the list.  <Esc> abandons."
                                      : "<Enter> moves on.  <F9> accepts.  <Esc> abandons.");
}

void ReportOptions::DrawValue(std::size_t index) {
  const OptionField& field = form_.fields[index];
  std::string text = values_[index];
  if (!field.asked) {
    // Anything shown but not asked, other than a balance, is formatted as a date, so a new kind of
    // shown field needs a case here.
    text =
        field.kind == OptionKind::Balance ? std::string{Trim(text)} : DisplayDate(RecordDate(text));
  } else if (IsBlank(text)) {
    // Only the text on the screen gets the underscores; values_ keeps its blanks.
    text.assign(text.size(), '_');
  }
  console_.SetDataColours();
  console_.PrintAt(RowOf(index), ValueColumn, text);
}

// A field can be left forwards only through Accept, while going back checks nothing. The way to
// the end leads through the later fields again, so the loop cannot finish with an asked field
// unchecked.
bool ReportOptions::AskFields() {
  const auto first = static_cast<std::size_t>(
      std::ranges::find(form_.fields, true, &OptionField::asked) - form_.fields.begin());
  for (std::size_t index = first; index < values_.size();) {
    console_.SetDataColours();
    const EditResult result =
        run_.runtime.editor.LineEditor({.text = values_[index],
                                        .position = {RowOf(index), ValueColumn},
                                        .length = form_.fields[index].width,
                                        .upper_case = true});
    if (result.EditExitCode == EditEscape) return false;
    // Kept before the exit key is looked at, so that going back does not lose what was typed.
    values_[index] = result.text;
    DrawValue(index);
    console_.SetNormalColours();
    console_.BlankLine(ObjectionRow);

    if (result.EditExitCode != EditDone) continue;
    if (result.FieldExitKey == ExitCompleted) {
      // Checks from the first asked field on and stops at a refused one, which is then edited
      // next. If none is refused, index reaches the end and the outer loop finishes too.
      for (index = first; index < values_.size() && Accept(index);) ++index;
    } else if (IsBackward(result.FieldExitKey)) {
      // Stops at the first asked field: with first at 2, index 2 gives 3 - 1 and stays at 2.
      index = std::max(index, first + 1) - 1;
    } else if (result.FieldExitKey == ExitForward && Accept(index)) {
      ++index;
    }
  }
  return true;
}

bool ReportOptions::AskToGoOn() {
  // The beep is the loop's step, so it sounds only after a key that is none of the three.
  for (;; console_.Beep()) {
    const Key key = console_.WaitForKey();
    if (key == KeyEnter || key == KeyF9 || key == KeyEsc) return key != KeyEsc;
  }
}

bool ReportOptions::Accept(std::size_t index) {
  const OptionKind kind = form_.fields[index].kind;
  std::optional<std::string> value = values_[index];
  if (kind == OptionKind::Balance) {
    // Yields the amount in its stored form, or nothing if the entry is not an amount.
    value = run_.runtime.editor.CheckEntry(
        {.type = FieldTypeNumber, .length = AmountWidth, .decimals = 2, .numeric = true}, *value);
  }
  const std::string objection =
      value ? ObjectionTo(kind, *value) : "Enter an amount such as 1250.75 or -40";
  if (!objection.empty()) {
    console_.SetMessageColours();
    console_.ShowMessage(ObjectionRow, Join("* ", objection, " *"));
    console_.Beep();
    return false;
  }
  // Asked only once the date is known to be valid, since the comparisons need a proper YYMMDD.
  if (kind == OptionKind::StatementDate && !ConfirmStatementDate(RecordDate(*value))) return false;
  // Reached only when nothing was refused; until then the field keeps the text as typed.
  values_[index] = *value;
  DrawValue(index);
  return true;
}

// A close with a mistyped year removes all history. An earlier date cannot be refused, since it is
// the only way back from such a close.
bool ReportOptions::ConfirmStatementDate(const std::string& date) {
  // YYMMDD strings compare by year first, then month and day: 240131 comes before 240201.
  const bool late = date > run_.Today;
  const bool early = last_statement_ && date < last_statement_->StatementDate();
  if ((!late && !early) || date == confirmed_date_) return true;  // F9 looks at every field again

  const std::string question =
      Join("This date is ", late ? "after today" : "before the last statement", ".  Is it right ?");
  console_.SetMessageColours();
  if (console_.ConfirmYesNo(ObjectionRow, question) != YesNoAnswer::Yes) return false;
  // Only this date is remembered, so a different unlikely one raises the question again.
  confirmed_date_ = date;
  return true;
}

// Empty for a value that will do.
std::string ReportOptions::ObjectionTo(OptionKind kind, const std::string& value) const {
  switch (kind) {
    case OptionKind::LimitDate:
      return IsBlank(value) || IsTypedDate(value) ? ""
                                                  : "Enter a date as MMDDYY, or leave it blank";
    case OptionKind::StatementDate:
      return IsTypedDate(value) ? "" : "Enter the statement's date as MMDDYY";
    case OptionKind::Balance: return IsBlank(value) ? "Enter the statement's ending balance" : "";
    case OptionKind::Basis: return value == "T" || value == "E" ? "" : "Enter T or E";
    case OptionKind::Period:
      // Checked as the first day of the month: 0324 becomes 030124, and 1324 fails as month 13.
      return IsTypedDate(Join(Slice(value, 1, 2), "01", Slice(value, 3, 2)))
                 ? ""
                 : "Enter an accounting period as MMYY";
    case OptionKind::Destination: return value == "S" || value == "P" ? "" : "Enter S or P";
  }
  return "";
}

}  // namespace checkbook
