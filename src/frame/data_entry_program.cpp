/*
 * Takes a data entry program from its start-up hooks to its editing, and afterwards closes it and
 * starts the next one. Each stage of the start-up can end the run by changing the engine's
 * ErrorFlag.
 */
#include "frame/data_entry_program.h"

namespace checkbook {
namespace {

constexpr int ProgressRow = 10;

}  // namespace

void DataEntryProgram::RunDataEntryProgram() {
  DataEntryEngine& engine = Engine();
  // A reference, so the tests below see what the hooks and the engine have changed since.
  const DataEntryState& state = engine.State();
  engine.InitMaintenance();
  OnProgramStart();
  if (state.ErrorFlag != GoOn) return;
  OpenProgramFiles();
  if (state.ErrorFlag != GoOn) return;
  engine.LoadScreenForm();
  // The hook can thus run twice, the second time with the form loaded.
  if (state.RepeatInitHook) OnProgramStart();
  if (state.ErrorFlag != GoOn) return;

  if (state.DirectMode) {
    engine.EditSingleRecord();
  } else {
    engine.RunCommandLoop();
  }
}

void DataEntryProgram::OpenProgramFiles() {
  block_.ScreenTitle = Engine().FormTitle();
  console_.ShowNewScreen();
  console_.SetHighlightColours();
  console_.ShowMessage(ProgressRow, "*** Opening files ***");
  OnOpenFiles();
}

void DataEntryProgram::HandOver() {
  run_.request.FileStatus = StatusOk;
  console_.ShowNewScreen();
  run_.runtime.help.CloseHelpFile();
  OnCloseFiles();
  OnProgramEnd();
  // Tested after both hooks, so a NextProgram set there still counts.
  if (block_.NextProgram.empty()) return;

  run_.runtime.screen.ShowCursor(false);
  console_.SetNormalColours();
  console_.ShowMessage(ProgressRow, "Loading next program.");
  run_.StartProgram(block_.NextProgram);
}

}  // namespace checkbook
