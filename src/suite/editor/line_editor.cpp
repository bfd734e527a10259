/*
 * Runs the editing of one field, from its first display to the key that ends it. Each key goes to
 * EndingOf first; one that ends nothing goes to Line, which changes the text or refuses the key,
 * and a refusal sounds a tone. Line starts from the progress in the request and keeps its text
 * filled to the field's length. The result carries text and progress back, so a later call can go
 * on from the same point.
 */
#include "suite/editor/line_editor.h"

#include <algorithm>

#include "frame/console.h"
#include "frame/text.h"

namespace checkbook {
namespace {

// The text of a field and the cursor in it.
class Line {
 public:
  // Keeps a reference to the request, which must outlive this object. The cursor may stand
  // anywhere from 0 to the length of the text, the latter being one place past the last character.
  explicit Line(const EditRequest& request)
      : request_{request},
        text_{Fit(request.text, request.length)},
        cursor_{request.progress.cursor},
        untouched_{request.progress.untouched},
        inserting_{request.progress.inserting} {}

  const std::string& Text() const { return text_; }
  int Cursor() const { return static_cast<int>(cursor_); }
  bool Untouched() const { return untouched_; }
  EditProgress Progress() const { return {cursor_, untouched_, inserting_}; }

  // False for a key that means nothing here, and for a character that finds no room.
  bool Take(Key key) {
    if (IsCharacter(key)) return Type(CharacterOf(request_.upper_case ? UpperCase(key) : key));
    switch (key) {
      case KeyLeft: MoveTo(cursor_ > 0 ? cursor_ - 1 : 0); break;
      case KeyRight: MoveTo(std::min(cursor_ + 1, text_.size())); break;
      case KeyHome: MoveTo(0); break;
      case KeyEnd: MoveToEnd(); break;
      case KeyDel: Delete(); break;
      case KeyBackspace: Backspace(); break;
      case KeyIns:
        BeginEditing();
        inserting_ = !inserting_;
        break;
      default: return false;
    }
    return true;
  }

 private:
  static bool IsCharacter(Key key) { return key >= ' ' && key != 127 && ScanCodeOf(key) == 0; }

  // The first character typed into an untouched field clears all of it: in a field of five that
  // holds "120", a 7 leaves "7" and four blanks. With the cursor past the last place nothing is
  // typed.
  bool Type(char character) {
    // A one-letter choice is corrected by typing the right letter.
    if (untouched_ || text_.size() == 1) {
      text_ = Blanks(request_.length);
      cursor_ = 0;
      untouched_ = false;
    }
    if (cursor_ == text_.size()) return false;
    if (inserting_) {
      // The blank at the end makes room for the new character; without it the last letter would be
      // lost. With the cursor at 1, "AB " takes an X and becomes "AXB".
      if (text_.back() != ' ') return false;
      text_.insert(cursor_, 1, ' ').pop_back();
    }
    text_[cursor_++] = character;
    return true;
  }

  // A number is stored on the right of its field, but edited on the left, where the cursor is.
  void BeginEditing() {
    // Happens once, at the first editing key: in a field of six, "    12" becomes "12    ". Blanks
    // that the user puts in front later are left alone.
    if (untouched_ && request_.type != FieldTypeText) text_ = Fit(TrimLeft(text_), request_.length);
    untouched_ = false;
  }

  void MoveTo(std::size_t cursor) {
    BeginEditing();
    cursor_ = cursor;
  }

  void MoveToEnd() {
    BeginEditing();
    // Measured after BeginEditing, which may have moved a number to the left; before that its end
    // would be the end of the field.
    cursor_ = TrimRight(text_).size();
  }

  void Delete() {
    BeginEditing();
    // With the cursor past the last place nothing is erased, which std::string allows. Otherwise
    // Fit puts a blank at the end, so the length stays the same.
    text_ = Fit(text_.erase(cursor_, 1), request_.length);
  }

  // As the first key it takes the value's last character.
  void Backspace() {
    if (untouched_) MoveToEnd();
    if (cursor_ == 0) return;
    --cursor_;
    Delete();
  }

  const EditRequest& request_;
  std::string text_;
  std::size_t cursor_;
  bool untouched_;
  bool inserting_;
};

std::optional<FieldExit> ExitOf(Key key) {
  switch (key) {
    case KeyEnter:
    case KeyTab:
    case KeyDown: return ExitForward;
    case KeyShiftTab: return ExitBack;
    case KeyUp: return ExitUp;
    case KeyF9: return ExitCompleted;
    case KeyPgDn: return ExitPageDown;
    case KeyPgUp: return ExitPageUp;
    case KeyCtrlN: return ExitSkipRow;
    default: return std::nullopt;
  }
}

// The result, without its text, if the key ends the editing.
std::optional<EditResult> EndingOf(Key key, const EditRequest& request, const Line& line) {
  // The keys that leave a field come first, so they keep their meaning even if the request lists
  // them among its ending keys.
  if (const std::optional<FieldExit> exit = ExitOf(key)) return EditResult{.FieldExitKey = *exit};
  if (key == KeyEsc) return EditResult{.EditExitCode = EditEscape};
  if (key == KeyF10) return EditResult{.EditExitCode = EditDuplicate};
  // The help key ends the editing only while the value is untouched. After that it goes to Line
  // like any other key, and can be typed if it is a character.
  if (std::ranges::count(request.EndingKeys, key) > 0 && (key != HelpKey || line.Untouched())) {
    return EditResult{.EditExitCode = EditSpecialKey, .special_key = key};
  }
  return std::nullopt;
}

void Show(Screen& screen, Colours colours, const EditRequest& request, const Line& line) {
  screen.SetColours(colours);
  // Row 0 stands for a field that is not displayed; the colours are set even so.
  if (request.position.row == 0) return;
  screen.Locate(request.position);
  screen.Print(request.concealed ? Blanks(request.length) : line.Text());
  screen.Locate({request.position.row, request.position.column + line.Cursor()});
}

}  // namespace

EditResult EditLine(Screen& screen, Keyboard& keyboard, Colours highlight,
                    const EditRequest& request) {
  const Colours before = screen.CurrentColours();
  Line line{request};
  std::optional<EditResult> result;
  screen.ShowCursor(request.position.row != 0);
  while (!result) {
    Show(screen, highlight, request, line);
    const Key key = keyboard.AwaitKey();
    result = EndingOf(key, request, line);
    if (result) break;
    if (!line.Take(key)) {
      screen.Sound(NoticeTone);
    } else if (request.AnswerMode && line.Cursor() > 0) {
      // An answer needs no Enter: it is complete once an accepted key leaves the cursor beyond the
      // first place. A key that leaves it at 0, such as Home, lets the editing go on.
      result = EditResult{};
    }
  }
  screen.ShowCursor(false);
  // Draws the field without its highlight, and gives the screen back the colours it had at the
  // start.
  Show(screen, before, request, line);
  result->text = line.Text();
  result->progress = line.Progress();
  return *result;
}

}  // namespace checkbook
