/*
 * Carries a program from start-up to its end and turns run-time errors into an orderly close-down.
 * Execute catches the ProgramEnd that a hand-over throws. Within it, RunToHandOver traps the first
 * RunTimeError of StartUp, Run or HandOver, and then repeats the hand-over until that succeeds or
 * the user gives up.
 */
#include "frame/program.h"

#include "frame/dates.h"
#include "frame/text.h"

namespace checkbook {

ProgramEnd Program::Execute() {
  ProgramEnd end;
  try {
    RunToHandOver();
  } catch (const ProgramEnd& thrown) {
    end = thrown;
  }
  // Set after the catch, since assigning the thrown end replaces the whole struct.
  end.failed = ErrorTrapped();
  if (trapped_ && end.last_words.empty()) end.last_words = ErrorLine(*trapped_);
  return end;
}

void Program::RunToHandOver() {
  try {
    StartUp();
    Run();
    return HandOver();
  } catch (const RunTimeError& error) {
    TrapError(error);
  }
  // A HandOver that returns also leaves this loop, and next_program then stays empty.
  for (;;) {
    try {
      return HandOver();
    } catch (const RunTimeError& error) {
      HandleCloseDownError(error.Number());
    }
  }
}

void Program::StartUp() {
  run_.runtime.screen.ShowCursor(false);
  if (block_.RunParameter.empty()) throw RunTimeError{ErrorNotStarted};

  const SystemRecord& settings = block_.SystemSettings;
  run_.NetworkFlag = settings.Get(SystemRecord::NetworkFlag) != 0;
  console_.TakeSettings();
  block_.Emphasis = settings.Get(EmphasisColours);
  block_.Normal = settings.Get(NormalColours);
  block_.Data = settings.Get(DataColours);
  run_.Today = RecordDate(run_.runtime.clock.Now());
}

void Program::TrapError(const RunTimeError& error) {
  const ErrorNumber number = error.Number();
  // An error without a file of its own is shown with the file of the last request.
  if (!error.File().empty()) run_.request.FileName = error.File();
  trapped_ = number;
  // An empty notice means silence: trapped_ is set, but OnErrorTrap is not called.
  if (error_notice_ && error_notice_->empty()) return;
  OnErrorTrap();
  if (error_notice_) return ShowErrorNotice(number);
  run_.runtime.windows.ShowErrorWindow(number, run_.request, console_.CompanyCode());
}

void Program::ShowErrorNotice(ErrorNumber number) {
  console_.ShowStatusMessage(Join(*error_notice_, "  Press <Esc>."));
  console_.ShowMessage(LastWorkRow, Join(ErrorLine(number), "  (", run_.request.FileName, ')'));
  console_.Beep();
  console_.FlushKeys();
  console_.WaitForEnterOrEsc();
  console_.SetNormalColours();
}

void Program::HandleCloseDownError(ErrorNumber number) {
  console_.ClearStatusLines();
  if (run_.runtime.windows.ErrorPrompt(number) == KeyEsc) throw ProgramEnd{};
}

void Program::HandOver() {
  OnCloseFiles();
  run_.StartProgram(block_.ReturnProgram);
}

void FunctionProgram::HandOver() {
  const bool first_arrival = arrivals_ == 0;
  if (ClosesFilesOnEveryArrival()) OnCloseFiles();
  // Counted after the close that is done on every arrival, so an error there can be retried. An
  // error in the close or start below makes the next arrival give up.
  ++arrivals_;
  if (!first_arrival) {
    constexpr std::string_view GivingUp = "*** CANNOT RECOVER FROM ERRORS.  RETURNING TO DOS. ***";
    console_.Print(GivingUp);
    throw ProgramEnd{.last_words = std::string{GivingUp}};
  }
  if (!ClosesFilesOnEveryArrival()) OnCloseFiles();
  block_.NextProgram = block_.ReturnProgram;
  run_.StartProgram(block_.ReturnProgram);
}

}  // namespace checkbook
