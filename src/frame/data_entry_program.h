#pragma once

#include <cstdint>
#include <string_view>

#include "frame/program.h"

namespace checkbook {

// The answer of a hook.
enum Verdict : std::uint8_t {
  GoOn = 0,
  Refuse = 1,
  RefuseQuietly = 2,  // a field is refused without the beep; a write goes ahead
};

// What the hooks tell the run sequence.
struct DataEntryState {
  Verdict ErrorFlag = GoOn;
  bool DirectMode = false;      // no menus: the main file's one record is edited
  bool RepeatInitHook = false;  // OnProgramStart runs again, once the form is loaded
};

// The record maintenance engine, as far as the run sequence needs it.
class DataEntryEngine : public Interface {
 public:
  virtual DataEntryState& State() = 0;
  virtual std::string_view FormTitle() const = 0;

  virtual void InitMaintenance() = 0;
  virtual void LoadScreenForm() = 0;
  virtual void RunCommandLoop() = 0;
  virtual void EditSingleRecord() = 0;
};

// The run sequence and hand-over of DWENTRY, OPNITEMS, BANKDEF and BANKPIK. They end by starting
// NextProgram, or for good when that is empty.
class DataEntryProgram : public Program {
 public:
  using Program::Program;

 protected:
  virtual DataEntryEngine& Engine() = 0;

  // An ErrorFlag left by either of these leads straight to the hand-over.
  virtual void OnProgramStart() {}
  virtual void OnOpenFiles() {}

  // After OnCloseFiles, also after an error. May choose the next program.
  virtual void OnProgramEnd() {}

  void HandOver() override;

 private:
  void Run() final { RunDataEntryProgram(); }
  void RunDataEntryProgram();
  void OpenProgramFiles();
};

}  // namespace checkbook
