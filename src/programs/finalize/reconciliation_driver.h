#pragma once

#include <string_view>

#include "files/data_files.h"
#include "files/station_file.h"
#include "frame/program.h"
#include "programs/finalize/statement.h"

namespace checkbook {

// FINALIZE: leads a reconciliation, and the end of an account's initial mode. Every start does one
// step and starts the next program; the numbers are its RunParameter:
//
//   menu, 0, KVOROPTS, CLEARING, 2, CSHALL, 10, PROOFRPT, 20, SETTLIST, 30, menu
//   OPNITEMS, 1, KVOROPTS, ReportState "INIT", PROOFRPT, 20, menu
//
// Only the last step changes data, and only when BalancedFlag is "Y" and the user confirms. When
// the items have changed since the first report began to read them, it changes nothing and has the
// reports printed again, from the first.
class ReconciliationDriver final : public FunctionProgram {
 public:
  using FunctionProgram::FunctionProgram;

  void OnCloseFiles() override;

 private:
  void Run() override { RunReconciliationStep(); }

  // The steps return when the menu is to follow.
  [[noreturn]] void RunReconciliationStep();
  [[noreturn]] void PrepareClearingRun();
  void ShowInitialModeNotice();
  void ShowClearedMismatchNotice();
  void ConfirmReconcile();
  CloseOutcome Reconcile();
  void PrintReportsAgain();
  [[noreturn]] void LeaveDeletedAccount();

  [[noreturn]] void CloseAndStart(std::string_view ProgramToStart);
  bool IsBalanced() const { return block_.SystemSettings.BalancedFlag() == "Y"; }
  bool InInitialMode() const { return block_.SystemSettings.AccountMode() == "I"; }

  DataFiles files_{run_};
  StationFile station_{files_.gateway};
};

}  // namespace checkbook
