/*
 * Ends a program by throwing the name of its successor, and gives the running one its step, its
 * name and its file numbers.
 */
#include "frame/program_run.h"

#include "frame/text.h"

namespace checkbook {

void ProgramRun::StartProgram(std::string_view name) {
  request.FileName = name;  // so that a failed start names the program
  // Checked while this program is still running, so that its own trap can report a program that
  // cannot start.
  if (!runtime.launcher.CanStart(name)) throw RunTimeError{ErrorNoSuchProgram};
  throw ProgramEnd{.next_program = std::string{name}};
}

std::int64_t ProgramRun::Step() const { return WholeNumber(block.RunParameter); }

void ProgramRun::Introduce(std::string_view program_name) {
  block.ProgramName = program_name;
  block.NextProgram = block.ReturnProgram;
}

int FileNumber::GetFreeFileNumber(ProgramRun& run) {
  const std::optional<int> number = run.runtime.dos.AllocateFileNumber(run.block.FileNumberTable);
  if (!number) throw RunTimeError{ErrorFileSlot};
  return *number;
}

}  // namespace checkbook
