#include "frame/program.h"

#include "frame/dates.h"

namespace checkbook {

ProgramEnd Program::Execute() {
  ProgramEnd end;
  try {
    RunToHandOver();
  } catch (const ProgramEnd& thrown) {
    end = thrown;
  }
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
    TrapError(error.Number());
  }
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

void Program::TrapError(ErrorNumber number) {
  trapped_ = number;
  if (!show_error_window_) return;
  OnErrorTrap();
  run_.runtime.windows.ShowErrorWindow(number, run_.request, console_.CompanyCode());
}

void Program::HandleCloseDownError(ErrorNumber number) {
  console_.ClearStatusLines();
  if (run_.runtime.windows.ErrorPrompt(number) == KeyEsc) throw ProgramEnd{};
}

void Program::HandOver() {
  OnCloseFiles();
  run_.request.FileName = block_.ReturnProgram;  // so that a failed start names the program
  run_.StartProgram(block_.ReturnProgram);
}

void FunctionProgram::HandOver() {
  const bool first_arrival = arrivals_ == 0;
  if (ClosesFilesOnEveryArrival()) OnCloseFiles();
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
