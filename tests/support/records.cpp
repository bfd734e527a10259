/*
 * Builds records for fixtures from a few facts, whose defaults cover what a test does not name.
 * PostRecord and Line take their fields from a finished item, so that the records made for one
 * item agree on identity, dates and description. The records are only returned; storing them is up
 * to the caller.
 */
#include "support/records.h"

namespace checkbook {

BankControlRecord BankAccount(const AccountFacts& facts) {
  BankControlRecord record;
  record.BankGlAccount() = facts.account;
  record.BankAccountName() = facts.name;
  record.BankAccountNumber() = "12-345-678";
  record.NextTransactionNumber() = facts.last_number;
  record.DepositClearDays() = "07";
  record.HistoryRetentionMonths() = "02";
  record.StatementDate() = facts.statement_date;
  StoreAmount(record.CheckbookBalance(), facts.checkbook_balance);
  StoreAmount(record.BeginningStatementBalance(), facts.statement_balance);
  // In initial mode the three fields below keep what a new record holds.
  if (facts.initial_mode) return record;
  StoreAmount(record.EndingStatementBalance(), facts.statement_balance);
  StoreAmount(record.HistoryOpeningBalance(), facts.statement_balance);
  record.HistoryStartDate() = facts.statement_date;
  return record;
}

CheckbookMasterRecord Item(const ItemFacts& facts) {
  CheckbookMasterRecord item;
  // The image comes first, because it covers the whole record and would overwrite fields set
  // before it. The parts stand side by side without separators, so each needs its full width: the
  // defaults give "1000.00DD0001001NNY".
  item.Image() = Join(facts.account, facts.kind, PadLeft(facts.number, 7), facts.flags);
  item.AccountingPeriod() = facts.date;
  item.TransactionDate() = facts.date;
  item.EffectiveDate() = facts.effective_date.empty() ? facts.date : facts.effective_date;
  StoreAmount(item.Amount(), facts.amount);
  item.Description() = facts.description;
  return item;
}

TransferInRecord PostRecord(const ItemFacts& facts) {
  const CheckbookMasterRecord item = Item(facts);
  TransferInRecord record;
  // Reads the item and not the facts, so the amount is in its stored form and a missing effective
  // date has already become the transaction date.
  record.Image() = Join(item.Identity(), item.TransactionDate(), item.EffectiveDate(),
                        item.Amount(), item.Description());
  return record;
}

GlDistributionRecord Line(const CheckbookMasterRecord& item, const LineFacts& facts) {
  GlDistributionRecord line;
  // These are copies: a change made to the item afterwards does not reach the line.
  line.Identity() = item.Identity();
  line.AccountingPeriod() = item.AccountingPeriod();
  line.TransactionDate() = item.TransactionDate();
  StoreAmount(line.DebitAmount(), facts.debit);
  StoreAmount(line.CreditAmount(), facts.credit);
  line.DistributionAccount() = facts.account;
  line.Description() = item.Description();
  line.GlPostedFlag() = item.IsPosted() ? "Y" : "N";
  line.LineNumber() = facts.line;
  return line;
}

GlAccountRecord GlAccount(std::string_view account, std::string_view description,
                          std::string_view type) {
  GlAccountRecord record;
  record.GlAccount() = account;
  record.AccountDescription() = description;
  record.AccountType() = type;
  return record;
}

}  // namespace checkbook
