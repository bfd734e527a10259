#pragma once

#include "frame/decimal.h"
#include "frame/record.h"
#include "frame/text.h"

// The layouts of the checkbook's own files. Every field is text: dates YYMMDD, periods YYMM,
// accounts "####.##", flags "Y" or "N", amounts with two decimals and, as a rule, right-justified.

namespace checkbook {

// CBCTRL: one record for each bank account.
struct BankControlRecord : FixedRecord<124> {
  RECORD_FIELD(BankGlAccount, 1, 7);  // its cash account in the general ledger
  RECORD_FIELD(BankAccountName, 8, 30);
  RECORD_FIELD(BankAccountNumber, 38, 15);
  RECORD_FIELD(NextTransactionNumber, 53, 7);  // despite its name, the last one issued
  RECORD_FIELD(DepositClearDays, 60, 2);
  RECORD_FIELD(HistoryRetentionMonths, 62, 2);
  RECORD_FIELD(StatementDate, 64, 6);      // of the last reconciled statement
  RECORD_FIELD(CheckbookBalance, 70, 12);  // as of that date
  RECORD_FIELD(BeginningStatementBalance, 82, 12);
  RECORD_FIELD(EndingStatementBalance, 94, 12);
  RECORD_FIELD(HistoryOpeningBalance, 106, 12);  // as of HistoryStartDate
  RECORD_FIELD(HistoryStartDate, 118, 6);
  RECORD_FIELD(ControlReserved, 124, 1);

  // An account taken over stays in initial mode until its beginning items prove.
  bool InitialMode() const { return IsBlank(EndingStatementBalance()); }
};

// The 16 characters with which items, their lines, post records and history all begin.
template <std::size_t Size>
struct ItemRecord : FixedRecord<Size> {
  using FixedRecord<Size>::Image;
  using FixedRecord<Size>::RecordLength;

  RECORD_FIELD(BankGlAccount, 1, 7);
  RECORD_FIELD(EntryClass, 8, 1);  // "D" money in, "W" money out
  RECORD_FIELD(EntryType, 9, 1);   // see reports/type_text.h
  RECORD_FIELD(TransactionNumber, 10, 7);
  RECORD_FIELD(Identity, 1, 16);  // the four together

  bool IsDeposit() const { return EntryClass() == "D"; }
  bool IsWithdrawal() const { return EntryClass() == "W"; }
};

// What an open item and its copy in the work file have in common.
struct OpenItemRecord : ItemRecord<72> {
  RECORD_FIELD(ClearedFlag, 17, 1);         // cleared by the bank
  RECORD_FIELD(BalanceUpdatedFlag, 18, 1);  // counted in CheckbookBalance
  RECORD_FIELD(PostedFlag, 19, 1);          // blank, not "N", until it is posted
  RECORD_FIELD(AccountingPeriod, 20, 4);
  RECORD_FIELD(TransactionDate, 24, 6);
  RECORD_FIELD(EffectiveDate, 30, 6);  // when it reaches the bank
  RECORD_FIELD(Amount, 36, 12);        // positive; the class gives the sign

  bool IsCleared() const { return ClearedFlag() == "Y"; }
  bool IsCounted() const { return BalanceUpdatedFlag() == "Y"; }
  bool IsPosted() const { return PostedFlag() == "Y"; }
};

// CBMAST: the open items. Account, class and number identify one.
struct CheckbookMasterRecord : OpenItemRecord {
  RECORD_FIELD(Description, 48, 25);
};

// The work file of OPNITEMS and CLEARING.
struct ItemWorkRecord : OpenItemRecord {
  RECORD_FIELD(Description, 48, 20);
  RECORD_FIELD(ItemNumber, 68, 5);
};
inline constexpr int LastItemNumber = 99'999;

// CBGLDET and its work file: the general-ledger lines of the entries.
struct GlDistributionRecord : ItemRecord<86> {
  RECORD_FIELD(AccountingPeriod, 17, 4);
  RECORD_FIELD(TransactionDate, 21, 6);
  RECORD_FIELD(DebitAmount, 27, 12);
  RECORD_FIELD(CreditAmount, 39, 12);
  RECORD_FIELD(DistributionAccount, 51, 7);
  RECORD_FIELD(Description, 58, 25);
  RECORD_FIELD(GlPostedFlag, 83, 1);  // added to CB2GL
  RECORD_FIELD(LineNumber, 84, 3);    // "000" is the bank's own line

  bool IsPosted() const { return GlPostedFlag() == "Y"; }

  // A line of a transfer that names another bank account, where its posting files the other side.
  bool NamesOtherBank() const {
    return EntryType() == "T" && DistributionAccount() != BankGlAccount();
  }
};

// CBPOST: the checks, voids and deposits that payables and receivables leave for the checkbook.
struct TransferInRecord : ItemRecord<65> {
  RECORD_FIELD(TransactionDate, 17, 6);
  RECORD_FIELD(EffectiveDate, 23, 6);
  RECORD_FIELD(Amount, 29, 12);
  RECORD_FIELD(Description, 41, 25);
};

// CBHIST: one record for each posted item.
struct HistoryRecord : ItemRecord<59> {
  RECORD_FIELD(TransactionDate, 17, 6);
  RECORD_FIELD(Amount, 23, 12);
  RECORD_FIELD(Description, 35, 25);
};

// CB2GL: what was posted to an account in a period, for the general ledger to collect.
struct GlPostingSummaryRecord : FixedRecord<35> {
  RECORD_FIELD(GlAccount, 1, 7);
  RECORD_FIELD(AccountingPeriod, 8, 4);
  RECORD_FIELD(DebitTotal, 12, 12);
  RECORD_FIELD(CreditTotal, 24, 12);
};

// For an account in initial mode. What a posting has brought in with a date after the statement was
// not outstanding at the take-over: it waits for the first close.
inline bool IsBeginningItem(const OpenItemRecord& item, const BankControlRecord& account) {
  return item.IsCounted() || item.TransactionDate() <= account.StatementDate();
}

inline HistoryRecord HistoryOf(const CheckbookMasterRecord& item) {
  HistoryRecord history;
  history.Identity() = item.Identity();
  history.TransactionDate() = item.TransactionDate();
  history.Amount() = item.Amount();
  history.Description() = item.Description();
  return history;
}

// What an item, a post record or a history record adds to the balance.
template <typename Item>
Money SignedAmount(const Item& item) {
  const Money amount = Money::Parse(item.Amount());
  return item.IsWithdrawal() ? -amount : amount;
}

}  // namespace checkbook
