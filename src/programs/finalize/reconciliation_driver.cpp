/*
 * Carries a reconciliation through a chain of program starts, one step for each start.
 * RunReconciliationStep opens the files, finds the account and chooses the step by RunParameter; a
 * step either starts the next program itself or returns, and then NextProgram follows. What must
 * outlast a start is kept in the hand-over block: the statement in ReportParameters, the stage in
 * ReportState and the result of the proof in BalancedFlag. The steps close the files before they
 * start another program.
 */
#include "programs/finalize/reconciliation_driver.h"

#include "files/selected_account.h"
#include "programs/finalize/initial_mode.h"
#include "programs/finalize/notices.h"
#include "programs/finalize/reconciliation_close.h"
#include "reports/report_parameters.h"

namespace checkbook {
namespace {

// The values of RunParameter.
constexpr int FromMenu = 0;
constexpr int AfterBeginningItems = 1;
constexpr int AfterClearing = 2;
constexpr int AfterCashTotal = 10;
constexpr int AfterProof = 20;
constexpr int AfterClearedItems = 30;

// The values of ReportState.
constexpr std::string_view AskingForInitialOptions = "INIT";
constexpr std::string_view PrintingReports = "3";

// Positions in the layout count from 1, so this is the number of characters in front of the
// options.
constexpr int ParametersLength = ReconciliationLayout.options - 1;

}  // namespace

void ReconciliationDriver::RunReconciliationStep() {
  run_.Introduce("FINALIZE");
  // This start follows the options that ShowInitialModeNotice asked for. It goes on to the proof
  // report before a file is opened.
  if (block_.ReportState == AskingForInitialOptions) {
    block_.ReportState = PrintingReports;
    run_.StartProgram("PROOFRPT");
  }
  // The state holds for one start only; the steps that begin a run of reports set it again.
  block_.ReportState.clear();
  station_.OpenStationRecord();
  files_.CallBankControlFile(OpOpen);
  if (!LocateSelectedBankAccount(files_)) {
    // Once the reconciliation has begun, BANKPIK would have another account take the place of one
    // that was deleted meanwhile.
    const bool begun = run_.Step() != FromMenu && block_.SystemSettings.SelectedAccount() > 0;
    if (begun) LeaveDeletedAccount();
    RequireSelectedBankAccount(*this, files_);
  }

  // Cases without a break end in a call that does not return. If such a call could return, control
  // would run on into the next step.
  switch (run_.Step()) {
    case FromMenu: PrepareClearingRun();
    case AfterBeginningItems: ShowInitialModeNotice(); break;
    case AfterClearing: ShowClearedMismatchNotice(); break;
    case AfterCashTotal: CloseAndStart("PROOFRPT");
    case AfterProof:
      // In initial mode the question follows the proof directly. Otherwise SETTLIST comes first,
      // and the question waits for step 30.
      if (!InInitialMode()) CloseAndStart("SETTLIST");
      [[fallthrough]];
    case AfterClearedItems: ConfirmReconcile(); break;
    default: break;
  }
  CloseAndStart(block_.NextProgram);
}

// Covers the master and history files too, which are opened by the closing functions and not by
// this class.
void ReconciliationDriver::OnCloseFiles() {
  ApplyOpToFiles(OpClose, {&files_.control, &files_.master, &files_.history});
  station_.CloseStationRecord();
}

void ReconciliationDriver::PrepareClearingRun() {
  // A "Y" left by an earlier reconciliation would let ConfirmReconcile offer a close that was not
  // proved.
  block_.SystemSettings.BalancedFlag() = "N";
  // The close compares this date to see whether a later statement was closed meanwhile. If ours is
  // 050228 and the account now stands at 050331, the close is refused when 050131 was noted here,
  // but goes on when 050331 was.
  block_.LastStatementDate = files_.control.Record().StatementDate();
  block_.ReportParameters =
      ReportMarker + ReportAccountHeading(files_.control.Record(), ParametersLength);
  OnCloseFiles();
  StartReportOptions(run_, "CLEARING", {1, 5});
}

void ReconciliationDriver::ShowInitialModeNotice() {
  // The offer appears only when the account does not balance; a balanced one goes straight on to
  // the reports.
  const bool ReportsWanted = IsBalanced() || OfferReportsOnBeginningItems(console_);
  if (!ReportsWanted) return;

  const BankControlRecord& account = files_.control.Record();
  std::string parameters = ReportAccountHeading(account, ParametersLength);
  // The account's own statement is the one to prove here. Its date goes in as typed, because
  // StatementIn turns it back with RecordDate.
  Overwrite(parameters, ReconciliationLayout.date, TypedDate(account.StatementDate()));
  Overwrite(parameters, ReconciliationLayout.balance, account.BeginningStatementBalance());
  block_.ReportParameters = ReportMarker + parameters;
  block_.ReportState = AskingForInitialOptions;
  OnCloseFiles();
  StartReportOptions(run_, "FINALIZE", {1, 1});
}

void ReconciliationDriver::ShowClearedMismatchNotice() {
  if (!IsBalanced() && !OfferReportsOnClearedItems(console_)) return;
  block_.ReportState = PrintingReports;
  CloseAndStart("CSHALL");
}

void ReconciliationDriver::ConfirmReconcile() {
  if (IsBalanced()) {
    constexpr std::string_view Question = "Press <Enter> to reconcile,  Press <Esc> to abort.";
    console_.ShowNewScreen();
    if (console_.ShowMessageAndWait(Question) == KeyEsc) return;
    // Only NoLongerProves leaves the switch and reaches the notice below, which an unbalanced
    // account gets without being asked to confirm.
    switch (Reconcile()) {
      case CloseOutcome::Done: return;
      case CloseOutcome::AccountGone: LeaveDeletedAccount();
      case CloseOutcome::ChangedSinceReports: PrintReportsAgain(); return;
      case CloseOutcome::NoLongerProves: break;
    }
  }
  ShowNotReconciledNotice(console_, InInitialMode());
}

// The reconciliation began on an account that another station has deleted since. Nothing is closed.
void ReconciliationDriver::LeaveDeletedAccount() {
  console_.ShowNewScreen();
  console_.Beep();
  console_.ShowMessageAndWait(DeletedAccountNotClosed);
  CloseAndStart(block_.ReturnProgram);
}

// What the user confirmed is no longer what would be closed. The reports show what would be now,
// and the question follows them again.
void ReconciliationDriver::PrintReportsAgain() {
  constexpr std::string_view Message =
      "The books changed after the reports.  Press <Enter> to print them again.";
  console_.ShowNewScreen();
  console_.Beep();
  if (console_.ShowMessageAndWait(Message) == KeyEsc) return;
  block_.ReportState = PrintingReports;
  // The run starts again at its first report, because IsAsReported compares the items with what
  // that report found.
  CloseAndStart(InInitialMode() ? "PROOFRPT" : "CSHALL");
}

CloseOutcome ReconciliationDriver::Reconcile() {
  // Taken from the block and not from the control record, so that the statement acted on is the
  // one the reports were given.
  const ProvedStatement statement = StatementIn(block_.ReportParameters);
  return InInitialMode() ? CopyBeginningItemsToHistory(files_, statement)
                         : CloseReconciliation(files_, station_, statement);
}

void ReconciliationDriver::CloseAndStart(std::string_view ProgramToStart) {
  OnCloseFiles();
  run_.StartProgram(ProgramToStart);
}

}  // namespace checkbook
