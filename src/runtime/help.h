#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/field_spec.h"
#include "runtime/interface.h"
#include "runtime/keyboard.h"

// A program's help file, help/NAME.HLP, is plain UTF-8 text with lines of at most 70 characters:
//
//   What the program is for, in as many lines as it takes.
//
//   @1 The hint for field 1, one line of at most 78 characters.
//   The help for field 1, in as many lines as it takes.
//
//   @7-9,12 Fields 7 to 9 and 12 share this hint
//   and this help.

namespace checkbook {

inline constexpr int LastHelpField = 200;

// What a program can say about the help and the lookup list of a field.
struct FieldHelp {
  int HelpFieldNumber = 0;

  // Where the list starts when nothing is typed, its lowest and its highest value. Each may be "".
  std::array<std::string, 3> LookupParams;

  // The words of the open chart of accounts; 0 when the field has no list.
  int FileStateWord = 0;
  int FileHandle = 0;
};

// The field from which a window was asked for.
struct PopupRequest {
  FieldHelp help;
  FieldSpec spec;
  std::string entry;          // as typed so far
  bool HelpFromMenu = false;  // no field is meant, but the program
};

// Hints, help and lookup lists. A window returns the text that is to become the field's entry, if
// any, and leaves it to the caller to put the screen back. Failures are RunTimeErrors.
class Help : public Interface {
 public:
  // False for a file that is missing or unreadable, which only means that there is no help.
  virtual bool OpenHelpFile(std::string_view program_name) = 0;
  virtual void CloseHelpFile() = 0;

  // An entry begins: the status row is cleared for the hints.
  virtual void HelpContext() = 0;

  // Shows the field's hint on the status row, unless the user is an expert.
  virtual void FieldHint(bool expert_mode, int field) = 0;

  virtual std::optional<std::string> HelpWindow(const PopupRequest& request) = 0;

  // Lists the chart of accounts from near the entry. It moves that file's current record.
  virtual std::optional<std::string> LookupWindow(const PopupRequest& request) = 0;

  virtual std::optional<std::string> HotKeyPopup(Key key, const PopupRequest& request) = 0;
};

}  // namespace checkbook
