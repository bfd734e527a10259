/*
 * Moves an account out of its initial mode by rewriting its history from the master file. The
 * account is read afresh, the proof is worked out again and the items are compared with those
 * reported; if one of these checks fails, the function returns before the first write.
 * RebuildHistory and the update of the control record then share one unit of work, and the
 * hand-over block changes after the commit.
 */
#include "programs/finalize/initial_mode.h"

#include "files/unit_of_work.h"

namespace checkbook {
namespace {

// Of the account as read afresh. Only counted items are beginning items: what a posting has brought
// in since is no part of the checkbook balance yet.
bool StillProves(DataFiles& files, const ProvedStatement& statement) {
  const BankControlRecord& account = files.control.Record();
  if (!account.InitialMode() || account.StatementDate() != statement.date ||
      Money::Parse(account.BeginningStatementBalance()) != statement.balance) {
    return false;
  }
  // With a beginning statement balance of 1000.00 and counted items of -200.00 and +50.00, the
  // account proves only if its checkbook balance is 850.00.
  Money adjusted_balance = statement.balance;
  ForEachOfAccount(files.master, account.BankGlAccount(), [&](const CheckbookMasterRecord& item) {
    if (item.IsCounted()) adjusted_balance += SignedAmount(item);
  });
  return adjusted_balance == Money::Parse(account.CheckbookBalance());
}

void RebuildHistory(DataFiles& files, std::string_view account) {
  // The old rows go first, so that the inserts below leave one row for each posted item and do not
  // add to an earlier copy.
  DeleteAllOfAccount(files.history, account);
  ForEachOfAccount(files.master, account, [&](const CheckbookMasterRecord& item) {
    if (!item.IsPosted()) return;  // it enters history when it is posted
    files.history.Record() = HistoryOf(item);
    RequireWritten(files.CallHistoryFile(OpInsert));
  });
}

}  // namespace

CloseOutcome CopyBeginningItemsToHistory(DataFiles& files, const ProvedStatement& statement) {
  ProgramRun& run = files.gateway.Run();
  Console& console = run.console;
  console.ShowNewScreen();
  console.PrintAt(15, 10, "Copying beginning items to history ... ");
  console.SetColours(console.ColoursOf(NormalColours).Blinking());
  console.Print("Please wait ...");
  console.SetNormalColours();
  ApplyOpToFiles(OpOpen, {&files.master, &files.history});

  UnitOfWork unit{run.runtime};
  BankControlRecord& account = files.control.Record();
  if (files.ReadBankAccount(account.BankGlAccount()) != StatusOk) return CloseOutcome::AccountGone;
  if (!StillProves(files, statement)) return CloseOutcome::NoLongerProves;
  if (!IsAsReported(files, account.BankGlAccount(), statement))
    return CloseOutcome::ChangedSinceReports;
  RebuildHistory(files, account.BankGlAccount());
  account.EndingStatementBalance() = account.BeginningStatementBalance();
  account.HistoryOpeningBalance() = account.BeginningStatementBalance();
  account.HistoryStartDate() = account.StatementDate();
  RequireWritten(files.CallBankControlFile(OpUpdate));
  unit.Commit();

  // Set after the commit, so that an early return above leaves the account in initial mode for the
  // driver as well.
  run.block.SystemSettings.AccountMode() = "X";
  DropLastReturnEntry(run.block);
  return CloseOutcome::Done;
}

}  // namespace checkbook
