#include "programs/finalize/reconciliation_close.h"

#include <optional>

#include "files/posting_lock.h"
#include "files/unit_of_work.h"
#include "reports/picture.h"

namespace checkbook {
namespace {

// History dated before it is removed. The day is kept even where the month is shorter. Years have
// no century, so early in year 00 there is no such date.
std::optional<std::string> HistoryCutoff(std::string_view statement_date, int retention_months) {
  const auto number = [&](int position) {
    return static_cast<int>(WholeNumber(Slice(statement_date, position, 2)));
  };
  const YearMonth cutoff = NormaliseMonth({number(1), number(3) - retention_months});
  if (cutoff.year < 0) return std::nullopt;
  return Join(ZeroFilled(cutoff.year, 2), ZeroFilled(cutoff.month, 2), Slice(statement_date, 5, 2));
}

void AddToBalance(Field balance, Money amount) {
  StoreAmount(balance, (Money::Parse(balance) + amount).Text());
}

// The work of the close, once the files are held.
class StatementClose {
 public:
  StatementClose(DataFiles& files, const ProvedStatement& statement)
      : files_{files},
        console_{files.gateway.Run().console},
        account_{files.control.Record()},
        statement_{statement} {}

  CloseOutcome Perform() {
    UnitOfWork unit{files_.gateway.Run().runtime};
    const BankControlRecord before = account_;
    if (files_.ReadBankAccount(before.BankGlAccount()) != StatusOk) {
      return CloseOutcome::AccountGone;
    }
    if (!IsAsProved(before) || !StillBalances()) return CloseOutcome::NoLongerProves;
    if (!IsAsReported(files_, account_.BankGlAccount(), statement_))
      return CloseOutcome::ChangedSinceReports;
    AddToBalance(account_.CheckbookBalance(), ReconcileItems());
    account_.BeginningStatementBalance() = account_.EndingStatementBalance();
    StoreAmount(account_.EndingStatementBalance(), statement_.balance.Text());
    account_.StatementDate() = statement_.date;
    RemoveOldHistory();
    RequireWritten(files_.CallBankControlFile(OpUpdate));
    unit.Commit();
    return CloseOutcome::Done;
  }

 private:
  // False when the account, read again, has moved on to another statement.
  bool IsAsProved(const BankControlRecord& before) const {
    return !account_.InitialMode() && account_.StatementDate() == before.StatementDate() &&
           account_.EndingStatementBalance() == before.EndingStatementBalance() && !IsOvertaken();
  }

  // A later statement than ours may be a mistyped one, which ours puts right. But not if it was
  // closed after this reconciliation began.
  bool IsOvertaken() const {
    const std::string& known = files_.gateway.Run().block.LastStatementDate;
    return account_.StatementDate() > statement_.date && !known.empty() &&
           account_.StatementDate() != known;
  }

  // A statement that another station closed while our reports ran balances too. It is known by its
  // date, and by having left nothing to do.
  bool StillBalances() {
    Money computed_balance = Money::Parse(account_.EndingStatementBalance());
    bool anything_open = false;
    ForEachItemOfStatement([&](const CheckbookMasterRecord& item) {
      if (item.IsCleared()) computed_balance += SignedAmount(item);
      anything_open = anything_open || item.IsCleared() || !item.IsCounted();
    });
    const bool closed_already = account_.StatementDate() == statement_.date && !anything_open;
    return computed_balance == statement_.balance && !closed_already;
  }

  // Returns what the items add to the checkbook balance.
  Money ReconcileItems() {
    console_.ShowNewScreen();
    console_.PrintAt(8, 3, "Reconciling all cleared items : ");
    Money ActivityTotal;
    ForEachItemOfStatement([&](CheckbookMasterRecord& item) {
      if (!item.IsCounted()) ActivityTotal += SignedAmount(item);
      if (item.IsCleared()) {
        ShowProgress(10, item);
        RequireWritten(files_.CallMasterFile(OpDelete));
      } else if (!item.IsCounted()) {
        item.BalanceUpdatedFlag() = "Y";
        RequireWritten(files_.CallMasterFile(OpUpdate));
      }
    });
    return ActivityTotal;
  }

  void RemoveOldHistory() {
    console_.PrintAt(13, 3, "Removing old history items: ");
    const auto retention_months = static_cast<int>(WholeNumber(account_.HistoryRetentionMonths()));
    const std::optional<std::string> cutoff = HistoryCutoff(statement_.date, retention_months);
    if (!cutoff) return;

    Money ActivityTotal;
    ForEachOfAccount(files_.history, account_.BankGlAccount(), [&](const HistoryRecord& record) {
      if (record.TransactionDate() >= *cutoff) return;
      ShowProgress(15, record);
      ActivityTotal += SignedAmount(record);
      RequireWritten(files_.CallHistoryFile(OpDelete));
    });
    AddToBalance(account_.HistoryOpeningBalance(), ActivityTotal);
    account_.HistoryStartDate() = *cutoff;
  }

  // An unposted item is on none of the reports, and can still be changed.
  template <typename Visit>
  void ForEachItemOfStatement(Visit visit) {
    ForEachOfAccount(files_.master, account_.BankGlAccount(), [&](CheckbookMasterRecord& item) {
      if (item.IsPosted() && item.TransactionDate() <= statement_.date) visit(item);
    });
  }

  template <typename Item>
  void ShowProgress(int row, const Item& item) {
    const std::string date = DisplayDate(item.TransactionDate());
    console_.PrintAt(row, 14,
                     FillPicture(R"(\      \  Trans. no. \     \  #########.##)",
                                 {date, item.TransactionNumber(), Money::Parse(item.Amount())}));
  }

  DataFiles& files_;
  Console& console_;
  BankControlRecord& account_;
  const ProvedStatement& statement_;
};

}  // namespace

CloseOutcome CloseReconciliation(DataFiles& files, StationFile& station,
                                 const ProvedStatement& statement) {
  Console& console = files.gateway.Run().console;
  ApplyOpToFiles(OpOpen, {&files.master, &files.history});
  console.ShowNewScreen();
  console.ShowMessage(13, "Your bank account will now be reconciled.");

  PostingLock lock{files.gateway, station, {&files.master, &files.history}};
  lock.LockPostingFiles();
  const CloseOutcome outcome = StatementClose{files, statement}.Perform();
  lock.ReleasePostingFiles();
  return outcome;
}

}  // namespace checkbook
