#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/console.h"
#include "frame/hand_over_block.h"
#include "runtime/runtime.h"

namespace checkbook {

// How a program ended. It is thrown, so that everything the program holds is released before its
// host starts the next one.
struct ProgramEnd {
  std::string next_program;  // empty: back to the operating system
  bool failed = false;       // an error cut it short
  std::string last_words;    // to stay in view, should the whole run end here
};

// The state that all routines of one program run share.
struct ProgramRun {
  ProgramRun(Runtime& its_runtime, HandOverBlock& its_block)
      : runtime{its_runtime}, block{its_block}, console{its_runtime, its_block} {}

  // Ends this program and starts that one with the block. Raises ErrorNoSuchProgram.
  [[noreturn]] void StartProgram(std::string_view name);

  // The numeric value of RunParameter.
  std::int64_t Step() const;

  // Sets ProgramName, and makes the menu the program to go on with.
  void Introduce(std::string_view program_name);

  Runtime& runtime;
  HandOverBlock& block;
  Console console;
  FileRequest request;  // the last record operation

  // Set by the start-up.
  bool NetworkFlag = false;
  std::string Today;  // YYMMDD
};

// A file number, taken in FileNumberTable for as long as this object lives.
class FileNumber {
 public:
  // Raises ErrorFileSlot when none is free.
  explicit FileNumber(ProgramRun& run)
      : table_{run.block.FileNumberTable}, number_{GetFreeFileNumber(run)} {}
  FileNumber(const FileNumber&) = delete;
  FileNumber& operator=(const FileNumber&) = delete;
  ~FileNumber() { table_[static_cast<std::size_t>(number_)] = false; }

  int Value() const { return number_; }

 private:
  static int GetFreeFileNumber(ProgramRun& run);

  FileNumbers& table_;
  int number_;
};

}  // namespace checkbook
