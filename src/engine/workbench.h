#pragma once

#include "engine/form.h"
#include "engine/maintenance_hooks.h"
#include "engine/maintenance_state.h"

namespace checkbook {

// What every part of the engine works with: the program's run, form, state and hooks.
struct Workbench {
  // False when the program takes no events, or is handling one.
  bool RaiseEvent(RecordEvent event) const;

  // Asks a hook that can refuse.
  bool Agrees(void (MaintenanceHooks::*hook)()) const;

  // Draws the frame and the labels of CurrentPage, without the values.
  void DrawFormPage() const;
  void ShowPage(int page) const;

  // Goes back to the first page, if another is shown.
  void ShowFirstPage() const;

  // Shows the values of CurrentPage.
  void RedisplayFields() const;
  bool IsOnCurrentPage(int field) const;

  void ShowEntryLegend(std::string_view legend) const;

  // Keeps the text on the status row until a key is pressed.
  void ShowNotice(std::string_view text) const;

  bool ExpertMode() const { return run.block.SystemSettings.ExpertFlag() == "X"; }

  ProgramRun& run;
  Form& form;
  MaintenanceState& state;
  MaintenanceHooks& hooks;
};

}  // namespace checkbook
