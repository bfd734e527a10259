#pragma once

#include "files/data_files.h"
#include "frame/program.h"

namespace checkbook {

// PRINTRUN: has a bank account selected, and asks KVOROPTS for the options of a report on it:
// CSHALL for the run parameter 1, REGISTR for any other.
class ReportRunControl final : public FunctionProgram {
 public:
  using FunctionProgram::FunctionProgram;

  void OnCloseFiles() override { files_.CallBankControlFile(OpClose); }

 private:
  void Run() override { StartAccountReport(); }
  bool ClosesFilesOnEveryArrival() const override { return true; }

  [[noreturn]] void StartAccountReport();

  DataFiles files_{run_};
};

}  // namespace checkbook
