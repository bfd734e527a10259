/*
 * Runs the line editor on one field and deals with the special keys that interrupt it. EditField
 * loops: a special key opens a popup through HandleFieldKey, and editing then resumes, or ends
 * with the entry that the popup returned. Input and results pass through the shared
 * MaintenanceState, so CurrentField, CurrentFieldLength and EntryText must be set before the call.
 */
#include "engine/field_editor.h"

#include <algorithm>
#include <utility>

#include "frame/text.h"

namespace checkbook {

void FieldEditor::BeginEntry() {
  OpenHelpFile();
  bench_.run.runtime.help.HelpContext();
}

void FieldEditor::EditField(const FieldSpec& spec) {
  MaintenanceState& state = bench_.state;
  Runtime& runtime = bench_.run.runtime;
  // Fields beyond LastHelpField get no hint, even when the help file is open.
  if (OpenHelpFile() && state.CurrentField <= LastHelpField) {
    runtime.help.FieldHint(bench_.ExpertMode(), state.CurrentField);
  }

  EditRequest request{.position = {spec.FieldRow, spec.FieldColumn},
                      .length = state.CurrentFieldLength,
                      .type = spec.FieldType,
                      .upper_case = spec.FieldUpperCase,
                      .concealed = spec.IsConcealed(),
                      .EndingKeys = EndingKeys()};
  EditResult result;
  do {
    request.text = state.EntryText;
    // Carries the editor's progress over from the pass before, so that a popup without a result
    // does not restart the edit.
    request.progress = result.progress;
    bench_.run.console.SetDataColours();
    result = runtime.editor.LineEditor(request);
    state.EntryText = result.text;
    if (result.EditExitCode != EditSpecialKey) break;
    if (const std::optional<std::string> entry = HandleFieldKey(result.special_key, spec)) {
      state.EntryText = *entry;
      // The reset also ends the loop, since the exit code no longer says EditSpecialKey.
      result = {};  // as if the user had typed it and pressed Enter
    }
  } while (result.EditExitCode == EditSpecialKey);

  state.CurrentFieldLength = request.length;
  state.EditExitCode = result.EditExitCode;
  state.FieldExitKey = result.FieldExitKey;
  bench_.run.console.SetNormalColours();
}

void FieldEditor::ShowMenuHelp() {
  OpenHelpFile();
  bench_.run.runtime.help.HelpWindow({.HelpFromMenu = true});
}

bool FieldEditor::IsHotKey(Key key) const {
  return IsSpecialKey(key, SystemRecord::HotKey1) || IsSpecialKey(key, SystemRecord::HotKey2);
}

std::vector<Key> FieldEditor::EndingKeys() const {
  std::vector<Key> keys{HelpKey};
  for (const char code : bench_.run.block.SystemSettings.SpecialKeys().View()) {
    // A code of 0 names no key and is left out.
    if (code != 0) keys.push_back(ExtendedKey(static_cast<std::uint8_t>(code)));
  }
  return keys;
}

bool FieldEditor::IsSpecialKey(Key key, SystemRecord::Code code) const {
  // Without the first test, a setting of 0 would match any key whose scan code is 0.
  return ScanCodeOf(key) != 0 && ScanCodeOf(key) == bench_.run.block.SystemSettings.Get(code);
}

std::optional<std::string> FieldEditor::HandleFieldKey(Key key, const FieldSpec& spec) {
  PopupRequest request{.help = {.HelpFieldNumber = bench_.state.CurrentField},
                       .spec = spec,
                       .entry = bench_.state.EntryText};
  if (IsHotKey(key)) {
    const std::optional<std::string> entry = bench_.run.runtime.help.HotKeyPopup(key, request);
    if (!entry) return std::nullopt;
    // Copied into a string of its own, because the popup's entry ends with this function.
    return std::string{Trim(*entry)};
  }
  // A key that is neither a hot key nor a lookup key falls through to help, HelpKey among them.
  const bool lookup_requested =
      IsSpecialKey(key, SystemRecord::LookupKey1) || IsSpecialKey(key, SystemRecord::LookupKey2);
  return ShowFieldPopup(lookup_requested, std::move(request));
}

std::optional<std::string> FieldEditor::ShowFieldPopup(bool lookup_requested,
                                                       PopupRequest request) {
  Runtime& runtime = bench_.run.runtime;
  // Saved before the hook runs, so that anything the hook draws is covered by the restore as well.
  const ScreenImage covered = runtime.screen.SaveTextScreen();
  bench_.hooks.OnFieldHelp(request.help);
  // The hook gets the real field number first; for the windows, later fields then share the number
  // LastHelpField.
  request.help.HelpFieldNumber = std::min(request.help.HelpFieldNumber, LastHelpField);
  std::optional<std::string> entry =
      lookup_requested ? runtime.help.LookupWindow(request) : runtime.help.HelpWindow(request);
  runtime.screen.RestoreTextScreen(covered);

  const int field = bench_.state.CurrentField;
  // This must follow the restore, which brings back the old picture of the field. Without a chosen
  // entry, the text typed so far is shown.
  bench_.form.FieldValue(field) = entry.value_or(request.entry);
  bench_.form.ShowFieldValue(field);
  return entry;
}

bool FieldEditor::OpenHelpFile() {
  // Empty means not tried yet. A failure is stored as false, so a file that did not open is not
  // tried again for each field.
  if (!help_file_open_) {
    help_file_open_ = bench_.run.runtime.help.OpenHelpFile(bench_.run.block.ProgramName);
  }
  return *help_file_open_;
}

}  // namespace checkbook
