#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/program_run.h"

namespace checkbook {

// What every program runs on: the start-up, the error trap and the hand-over.
//
// A program ends by `run_.StartProgram(name)`, or by returning from Run into its hand-over. A
// run-time error abandons Run, shows the error window and resumes at the hand-over too; any later
// error asks for a key, where Esc ends the program and another key tries the hand-over again.
//
// Constructors run before the start-up and outside the trap, so they only connect members.
class Program : public Interface {
 public:
  explicit Program(ProgramRun& run) : run_{run}, block_{run.block}, console_{run.console} {}

  ProgramEnd Execute();

  // Closes the program's files and deletes its work files. It can be called at any point of the
  // run, before anything is open too, and more than once.
  virtual void OnCloseFiles() {}

 protected:
  virtual void Run() = 0;

  // Closes down and starts ReturnProgram. Each kind of program has its variant; one that returns
  // ends the program for good.
  virtual void HandOver();

  // An error is about to be shown.
  virtual void OnErrorTrap() {}

  // From now on an error leads to the hand-over without the error window. With a `notice`, which
  // says what it means for the user, it is first shown on the status rows, until Enter or Esc.
  void RouteErrorsToHandOver(std::string_view notice = {}) { error_notice_ = notice; }

  // Whether the program is on its way out after an error.
  bool ErrorTrapped() const { return trapped_.has_value(); }

  ProgramRun& run_;
  HandOverBlock& block_;
  Console& console_;

 private:
  void StartUp();
  void RunToHandOver();
  void TrapError(const RunTimeError& error);
  void ShowErrorNotice(ErrorNumber number);
  void HandleCloseDownError(ErrorNumber number);

  std::optional<std::string> error_notice_;  // none: the error window
  std::optional<ErrorNumber> trapped_;
};

// FINALIZE, DWLEDGR, XFERSIN and PRINTRUN: one step for each value of RunParameter. They give up
// when they arrive at their hand-over a second time.
class FunctionProgram : public Program {
 public:
  using Program::Program;

 protected:
  void HandOver() override;

  virtual bool ClosesFilesOnEveryArrival() const { return false; }

 private:
  int arrivals_ = 0;
};

// The entry point of a program, as its host sees it.
using ProgramEntry = ProgramEnd (*)(Runtime&, HandOverBlock&);

template <typename ProgramType>
ProgramEnd RunProgram(Runtime& runtime, HandOverBlock& block) {
  ProgramRun run{runtime, block};
  ProgramType program{run};
  return program.Execute();
}

}  // namespace checkbook
