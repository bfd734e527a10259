#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/field_spec.h"
#include "runtime/interface.h"
#include "runtime/keyboard.h"
#include "runtime/screen.h"

namespace checkbook {

// How the editing of a field ended.
enum EditExit : std::int8_t {
  EditKeepLength = -9,  // never the editor's answer; see EventBeforeField
  EditDone = 0,
  EditEscape = 1,
  EditDuplicate = 2,  // F10
  EditSpecialKey = 100,
};

// Where the user wants to go from a field.
enum FieldExit : std::int8_t {
  ExitAgain = -1,     // never the editor's answer: a hook has the same field entered again
  ExitForward = 0,    // Enter, Tab, Down
  ExitBack = 1,       // Shift-Tab
  ExitUp = 2,         // Up
  ExitCompleted = 3,  // F9
  ExitPageDown = 4,
  ExitPageUp = 5,
  ExitSkipRow = 6,  // Ctrl-N
};

constexpr bool IsBackward(FieldExit exit) {
  return exit == ExitBack || exit == ExitUp || exit == ExitPageUp;
}

inline constexpr Key HelpKey = CharacterKey('?');

// How far the typing in a field has got.
struct EditProgress {
  std::size_t cursor = 0;  // behind the text when the field is full
  bool untouched = true;
  bool inserting = false;
};

struct EditRequest {
  std::string text;
  Position position;  // row 0: nothing is shown
  int length = 0;
  FieldKind type = FieldTypeText;
  bool upper_case = false;
  bool concealed = false;
  bool AnswerMode = false;  // the first character ends the field

  // The keys that end the editor with EditSpecialKey; HelpKey only before anything is typed.
  std::vector<Key> EndingKeys;

  EditProgress progress;  // that of the result, to go on after a special key
};

struct EditResult {
  std::string text;  // `length` characters as they stand, after Esc too
  EditExit EditExitCode = EditDone;
  FieldExit FieldExitKey = ExitForward;
  Key special_key{};
  EditProgress progress;
};

// The form in which an entry is stored.
struct EntryFormat {
  FieldKind type = FieldTypeText;
  int length = 0;
  int decimals = 0;
  bool numeric = false;  // right-justified
  bool zero_pad = false;
};

// A form's fields as the checks and moves see them. Element 0 is field 1.
struct FieldTable {
  std::span<const FieldSpec> specs;
  std::vector<std::string_view> values;
  bool day_first = false;  // dates are visited day, month, year
};

// Typing into a field, checking what was typed, and the order of the fields.
class Editor : public Interface {
 public:
  // Highlights the field while it is edited, and leaves it in the colours in force. A character
  // typed first of all replaces the value; after Left, Right, Home, End, Ins, Del or Backspace it
  // edits it. No control code is ever taken.
  virtual EditResult LineEditor(const EditRequest& request) = 0;

  // The stored form, `length` characters: "100" gives "      100.00" or, with zero_pad, "0100.00".
  // Nothing for what is no number, has too many decimals or does not fit. A blank entry stays
  // blank.
  virtual std::optional<std::string> CheckEntry(const EntryFormat& format,
                                                std::string_view entry) const = 0;

  // As CheckEntry, for the date part `field`. Also refuses a month or day that does not exist,
  // judging by the parts that are visited before it.
  virtual std::optional<std::string> CheckDatePart(const FieldTable& fields, int field,
                                                   std::string_view entry) const = 0;

  // Forward: the next field, typed or not; one past the last ends the entry. Backward: the nearest
  // field that can be typed in, or `field` itself.
  virtual int NextFieldIndex(const FieldTable& fields, int field, FieldExit exit) const = 0;

  // Lets each date's day and month change places on the screen.
  virtual void SetDateOrder(std::span<FieldSpec> specs) const = 0;

  // The values of `length` characters, each followed by the character 0.
  virtual std::string PrepareAllowedValues(std::string_view allowed, int length) const = 0;
};

}  // namespace checkbook
