#pragma once

#include <string_view>

#include "files/checkbook_records.h"
#include "frame/program_run.h"
#include "picklist/pick_list.h"

namespace checkbook {

// How far the marked items lead from the last statement to the new one.
struct ReconcileTotals {
  Money ComputedEndingBalance() const {
    return Money::Parse(account.EndingStatementBalance()) - ClearedTotal;
  }
  Money StatementDifference() const {
    return ComputedEndingBalance() - Money::Parse(new_ending_balance);
  }

  const BankControlRecord& account;
  std::string_view new_ending_balance;
  Money ClearedTotal;
};

// All that CLEARING shows around its pick list. Every routine leaves the normal colours in force.
class ReconcileScreen {
 public:
  explicit ReconcileScreen(ProgramRun& run) : runtime_{run.runtime}, console_{run.console} {}

  PickLayout SetReconcilePickerLayout(const PickItems& lines) const;

  void DrawReconcileScreen(const ReconcileTotals& totals, bool ClearMode);
  void ShowReconcileTotals(const ReconcileTotals& totals);
  void ShowClearMode(bool ClearMode);

  // Takes the place of the last row of the totals, until EndOneMoment brings that back.
  void ShowOneMoment();
  void BlankOneMoment();
  void EndOneMoment(const ReconcileTotals& totals);

  void ShowFreeMemory();

  // In place of the instruction on the status row, until the screen is drawn again.
  void ShowNotice(std::string_view text);

  // Asks on the status row; Esc counts as no.
  bool AskYesNo(std::string_view question);

 private:
  void ShowTotal(int row, int column, Money total);

  Runtime& runtime_;
  Console& console_;
};

}  // namespace checkbook
