#pragma once

#include <cstdint>

#include "files/data_files.h"
#include "frame/program.h"
#include "programs/clearing/reconcile_items.h"
#include "programs/clearing/reconcile_screen.h"
#include "reports/report_parameters.h"

namespace checkbook {

// CLEARING: the user marks the items that the bank has cleared, until the checkbook agrees with
// the new statement. F9 saves the marks and goes on to FINALIZE; BalancedFlag is then "Y" if they
// prove the statement. When another station has changed the items meanwhile, F9 lists them again
// as they are stored now, this station's marks with them, and the user goes on from there. Every
// other end, an error or a save that is refused included, leads back to the menu.
class Clearing final : public Program {
 public:
  using Program::Program;

  void OnCloseFiles() override;

 private:
  enum class ReconcileAction : std::uint8_t {
    None = 0,
    Save = 1,
    Mark = 2,
    Unmark = 3,
    MarkAll = 4,
    UnmarkAll = 5,
    Enter = 6,
  };

  void Run() override { ReconcileBankAccount(); }
  void OnErrorTrap() override { screen_.BlankOneMoment(); }

  [[noreturn]] void ReconcileBankAccount();
  void OpenReconcileFiles();
  void CollectReconcileItems();
  void RunPickLoop(const PickLayout& layout);

  static ReconcileAction ActionOf(Key key);
  PickAnswer ReconcileKeyHook(int line, Key key);

  // These return the ReplayKey, with which the list takes up the pick at ActionItem.
  Key ApplyReconcileAction();
  Key MarkLine(bool cleared);
  Key MarkAllLines(bool cleared);
  Key LoadReconcilePage();

  void AskSaveOnExit();
  SaveOutcome SaveClearedFlags();
  void RefuseSave(std::string_view reason);
  void ListStoredItems();
  ReconcileTotals Totals() const;

  DataFiles files_{run_};
  ReconcileItems items_{files_};
  ReconcileScreen screen_{run_};
  ReportParams statement_;
  ReconcilePage page_;

  ReconcileAction action_ = ReconcileAction::None;  // for which the hook ended the pick
  int ActionItem = 0;                               // the line to which it applies
  bool ClearMode = true;                            // Enter marks; otherwise it unmarks
};

}  // namespace checkbook
