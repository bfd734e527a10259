#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/workbench.h"

namespace checkbook {

// The line editor on a form's field, with the hints, help, lookup and hot keys that belong to it.
class FieldEditor {
 public:
  explicit FieldEditor(const Workbench& bench) : bench_{bench} {}

  // An entry of fields begins.
  void BeginEntry();

  // Edits EntryText for CurrentField, and sets EditExitCode and FieldExitKey.
  void EditField(const FieldSpec& spec);

  // The program's own help. The caller draws the page again.
  void ShowMenuHelp();

  bool IsHotKey(Key key) const;

 private:
  std::vector<Key> EndingKeys() const;
  bool IsSpecialKey(Key key, SystemRecord::Code code) const;
  std::optional<std::string> HandleFieldKey(Key key, const FieldSpec& spec);
  std::optional<std::string> ShowFieldPopup(bool lookup_requested, PopupRequest request);

  // Tries the file once in a run; true when it is open.
  bool OpenHelpFile();

  const Workbench& bench_;
  std::optional<bool> help_file_open_;
};

}  // namespace checkbook
