/*
 * Carries the steps the engine's parts share: calling the program's hooks, and showing the form's
 * page, values, legend and notices. Hooks answer through ErrorFlag in the shared state, and
 * HookMode there keeps events from nesting. A page is drawn with its labels alone, so its values
 * need RedisplayFields afterwards.
 */
#include "engine/workbench.h"

#include <algorithm>

#include "frame/code_page.h"

namespace checkbook {

bool Workbench::RaiseEvent(RecordEvent event) const {
  if (state.HookMode != EventNewRecord) return false;
  // EventNewRecord doubles as the idle value: a hook that raises another event meanwhile gets
  // false, and is not entered again.
  state.HookMode = event;
  hooks.OnRecordEvent(event);
  state.HookMode = EventNewRecord;
  return true;
}

bool Workbench::Agrees(void (MaintenanceHooks::*hook)()) const {
  // Preset, so a hook that leaves the flag alone agrees.
  state.ErrorFlag = GoOn;
  (hooks.*hook)();
  return state.ErrorFlag != Refuse;
}

void Workbench::DrawFormPage() const {
  RaiseEvent(EventBeforePageDraw);
  run.console.ShowNewScreen();
  int row = run.runtime.screen.Cursor().row;
  const auto page = static_cast<std::size_t>(form.CurrentPage);
  for (const std::string& label : form.Definition().pages.at(page)) {
    run.console.PrintAt(std::min(row++, LastWorkRow), 1, Glyphs(label));
  }
  RaiseEvent(EventAfterPageDraw);
}

void Workbench::ShowPage(int page) const {
  form.CurrentPage = page;
  DrawFormPage();
}

void Workbench::ShowFirstPage() const {
  if (form.CurrentPage != 0) ShowPage(0);
}

void Workbench::RedisplayFields() const {
  const int current_field = state.CurrentField;
  run.console.SetNormalColours();
  for (int field = 1; field <= form.FieldCount(); ++field) {
    if (!IsOnCurrentPage(field)) continue;
    // Tells the hook which field was just shown; the user's own field is put back after the loop.
    state.CurrentField = field;
    form.ShowFieldValue(field);
    hooks.OnFieldShown();
  }
  state.CurrentField = current_field;
}

bool Workbench::IsOnCurrentPage(int field) const {
  return form.LastPageIndex() == 0 || form.Spec(field).FieldPage == form.CurrentPage;
}

void Workbench::ShowEntryLegend(std::string_view legend) const {
  run.console.SetNormalColours();
  run.console.BlankLine(LastWorkRow);
  run.console.SetHighlightColours();
  run.console.ShowMessage(LastWorkRow, legend);
  run.console.SetNormalColours();
}

void Workbench::ShowNotice(std::string_view text) const {
  run.console.ShowStatusMessage(text);
  run.console.WaitForKey();
}

}  // namespace checkbook
