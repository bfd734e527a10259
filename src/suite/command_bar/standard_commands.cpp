/*
 * Draws the command bar, moves its highlight, shows the standard messages and picks the file
 * operation for each step of a search. A legend marks each command with a letter in braces;
 * DrawCommandBar takes the letters from it, and CommandBarKey works on those letters, so a bar
 * must be drawn before its keys are handled. Bar and messages share the rows from LastWorkRow on,
 * and so a message wipes the bar, which the caller has to draw again.
 */
#include "suite/command_bar/standard_commands.h"

#include <utility>

#include "frame/console.h"
#include "frame/text.h"

namespace checkbook {
namespace {

// "{A}dd {D}elete" gives "AD". Starting at 1 keeps the look back at the previous character inside
// the text, and an empty legend gives no letters.
std::string LettersOf(std::string_view legend) {
  std::string letters;
  for (std::size_t at = 1; at < legend.size(); ++at) {
    if (legend[at - 1] == '{') letters += legend[at];
  }
  return UpperCase(letters);
}

// By how many commands the key moves the highlight.
int StepOf(Key key) {
  if (key == KeyTab || key == ' ' || key == KeyRight) return 1;
  if (key == KeyShiftTab || key == KeyBackspace || key == KeyLeft) return -1;
  return 0;
}

// The nearest command with that letter from the highlighted one on, which stays when there is none.
int CommandFor(const CommandBar& bar, char letter) {
  // CommandIndex counts from 1 and the string from 0, so the search begins at the highlighted
  // command itself. With letters "ADA" and command 2 highlighted, A finds command 3; D at command
  // 3 finds nothing further on and wraps round to command 2.
  std::size_t at = bar.CommandLetters.find(letter, static_cast<std::size_t>(bar.CommandIndex - 1));
  if (at == std::string::npos) at = bar.CommandLetters.find(letter);
  return at == std::string::npos ? bar.CommandIndex : static_cast<int>(at) + 1;
}

std::string_view TextOf(StandardMessageNumber number) {
  switch (number) {
    case MessageRecordChanged:
      return "Another station has changed this record.  Nothing was saved.  Press <Esc>.";
    case MessageGivenUp:
      return "Another station changed or deleted this record.  Find it again.  Press <Esc>.";
    case MessageNoNextRecord: return "There is no next record.  Press any key to continue.";
    case MessageNoPreviousRecord: return "There is no previous record.  Press any key to continue.";
  }
  return {};
}

}  // namespace

void StandardCommands::DrawCommandBar(CommandBar& bar) {
  bar.CommandLetters = LettersOf(bar.legend);
  // The legend may have changed since the last drawing, and an index that no longer fits goes back
  // to the first command.
  if (bar.CommandIndex < 1 || bar.CommandIndex > Length(bar.CommandLetters)) bar.CommandIndex = 1;

  screen_.Locate({LastWorkRow, 1});
  screen_.SetColours(settings_.Get(NormalColours));
  int command = 0;
  for (const char& character : bar.legend) {
    if (character == '{') {
      // Counts the opening braces, so the number agrees with the place of the letter in
      // CommandLetters. The braces themselves are not printed.
      const bool chosen = ++command == bar.CommandIndex;
      screen_.SetColours(settings_.Get(chosen ? HighlightColours : EmphasisColours));
    } else if (character == '}') {
      screen_.SetColours(settings_.Get(NormalColours));
    } else {
      screen_.Print({&character, 1});
    }
  }
}

bool StandardCommands::CommandBarKey(CommandBar& bar, Key key) {
  const int count = Length(bar.CommandLetters);
  // No letters means nothing to move to, and the remainder below would divide by zero.
  if (count == 0) return false;
  const int step = StepOf(key);
  // Adding `count` keeps the sum from going negative: from command 1 of 3, a step back gives (0 -
  // 1 + 3) % 3 + 1 = 3.
  bar.CommandIndex = step != 0 ? (bar.CommandIndex - 1 + step + count) % count + 1
                               : CommandFor(bar, CharacterOf(UpperCase(key)));
  DrawCommandBar(bar);
  // True for a moving key alone. A letter may shift the highlight too but gives false, so the
  // caller can still act on it.
  return step != 0;
}

void StandardCommands::StandardMessage(StandardMessageNumber number) {
  ClearStatusRows();
  screen_.SetColours(settings_.Get(MessageColours));
  windows_.ShowRowMessage(StatusRow, TextOf(number));
  if (number == MessageNoNextRecord || number == MessageNoPreviousRecord) {
    screen_.Sound(NoticeTone);
    keyboard_.AwaitKey();
  } else {
    // Work was not saved, so no key that was meant for something else may dismiss this.
    screen_.Sound(BeepTone);
    // Empties the look-ahead's held key first, then the keys waiting behind it.
    while (keyboard_.PollKey()) {
    }
    for (Key key{}; key != KeyEnter && key != KeyEsc;) key = keyboard_.AwaitKey();
  }
  ClearStatusRows();
}

std::vector<std::string> StandardCommands::CopySearchCriteria(const FieldTable& fields) const {
  std::vector<std::string> criteria;
  for (std::size_t at = 0; at < fields.specs.size(); ++at) {
    // Fields of these types give an empty criterion, which keeps the list in step with `specs`.
    const bool from_clock = fields.specs[at].FieldType > FieldTypeKeep;
    criteria.push_back(from_clock ? "" : UpperCase(TrimRight(fields.values[at])));
  }
  return criteria;
}

// The first call goes to the starting point and turns `start` into a plain direction, so later
// calls step on from there. SearchFromLast gives OpGetLast and then OpGetPrevious; SearchByKey
// gives OpGetGreaterOrEqual and then OpGetNext. Esc gives no operation and leaves `start` as it
// was.
std::optional<FileOperation> StandardCommands::SearchPositionOp(SearchOrigin& start) {
  if (keyboard_.TakeIfNext(KeyEsc)) return std::nullopt;
  const bool backward = start == SearchBackward || start == SearchFromLast;
  switch (std::exchange(start, backward ? SearchBackward : SearchForward)) {
    case SearchFromFirst: return OpGetFirst;
    case SearchFromLast: return OpGetLast;
    case SearchByKey: return OpGetGreaterOrEqual;
    default: return backward ? OpGetPrevious : OpGetNext;
  }
}

void StandardCommands::ClearStatusRows() {
  screen_.SetColours(settings_.Get(NormalColours));
  screen_.Locate({LastWorkRow, 1});
  // 160 blanks fill this row and the next, as Print runs on past column 80.
  screen_.Print(Blanks(2 * ScreenColumns));
}

}  // namespace checkbook
