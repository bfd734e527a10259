/*
 * Checks a company's files against each other and reports breaches as test failures, without
 * stopping at the first. Four checks run in turn, and each reads the records it needs afresh and
 * keeps its sums in local maps, so none depends on the one before. Unposted entries are matched
 * with their ledger lines, posted lines with the summary, and each bank account's balance with its
 * history and with its last statement.
 */
#include "system/consistent_books.h"

#include <gmock/gmock.h>

#include <map>

#include "frame/dates.h"

namespace checkbook {
namespace {

using Lines = std::vector<GlDistributionRecord>;

// Parsing and writing back must give the same text, so only the form that Money itself writes
// passes, with blanks around it allowed.
bool IsAmount(std::string_view text) { return Trim(text) == Money::Parse(text).Text(); }

// The number must fill seven places with leading zeros: "0100.00" passes, " 100.00" does not.
bool IsAccountNumber(std::string_view text) {
  return text == PadLeft(Money::Parse(text).Text(), 7, '0');
}

void ExpectWellFormed(const CheckbookMasterRecord& item) {
  EXPECT_TRUE(IsValidDate(item.TransactionDate()) && IsValidDate(item.EffectiveDate())) << item;
  EXPECT_TRUE(IsAmount(item.Amount()) && !IsBlank(item.TransactionNumber())) << item;
  EXPECT_TRUE(item.IsDeposit() || item.IsWithdrawal()) << item;
}

void ExpectWellFormed(const GlDistributionRecord& line) {
  EXPECT_TRUE(IsAccountNumber(line.DistributionAccount())) << line;
  for (const std::string_view amount : {line.DebitAmount(), line.CreditAmount()}) {
    EXPECT_TRUE(IsBlank(amount) || IsAmount(amount)) << line;
  }
}

void ExpectWellFormed(const BankControlRecord& account) {
  EXPECT_TRUE(IsAccountNumber(account.BankGlAccount()) && IsValidDate(account.StatementDate()))
      << account;
  EXPECT_TRUE(IsAmount(account.CheckbookBalance()) && IsAmount(account.BeginningStatementBalance()))
      << account;
  // The three numbers are joined so that one search finds a character other than a digit in any of
  // them.
  const std::string numbers = Join(account.NextTransactionNumber(), account.DepositClearDays(),
                                   account.HistoryRetentionMonths());
  EXPECT_EQ(numbers.find_first_not_of("0123456789"), std::string::npos) << account;
}

Money NetDebit(const GlDistributionRecord& line) {
  return Money::Parse(line.DebitAmount()) - Money::Parse(line.CreditAmount());
}

// Lines numbered "000" must add up to the entry's own signed amount. For a withdrawal of 75.25,
// line "000" credits 75.25 and gives -75.25. A debit of 75.25 on another line then brings the sum
// of the whole entry to zero, which is demanded only if it must balance.
void ExpectLinesOfEntry(const CheckbookMasterRecord& entry, const Lines& lines, bool must_balance) {
  Money own;
  Money all;
  for (const GlDistributionRecord& line : lines) {
    EXPECT_EQ(line.TransactionDate(), entry.TransactionDate()) << line;
    EXPECT_EQ(line.AccountingPeriod(), entry.AccountingPeriod()) << line;
    if (line.LineNumber() == "000") own += NetDebit(line);
    all += NetDebit(line);
  }
  EXPECT_EQ(own, SignedAmount(entry)) << entry;
  EXPECT_TRUE(!must_balance || all == Money{}) << entry;
}

// Every unposted entry has its lines, and every unposted line its entry.
void ExpectWholeEntries(const TestCompany& company) {
  std::map<std::string, Lines> unposted;
  for (const GlDistributionRecord& line : company.All<GlDistributionRecord>()) {
    ExpectWellFormed(line);
    if (!line.IsPosted()) unposted[std::string{line.Identity()}].push_back(line);
  }
  // Without a ledger control record only transfers, type "T", have to balance.
  const bool has_ledger = !company.Images("GLCTL").empty();
  for (const CheckbookMasterRecord& item : company.All<CheckbookMasterRecord>()) {
    if (IsBlank(item.Image())) continue;  // the engine's, when the item grid finds no record at all
    ExpectWellFormed(item);
    if (item.IsPosted()) continue;
    const std::string identity{item.Identity()};
    // For an entry without lines the index creates an empty list, whose sum of zero then fails
    // against the entry's amount. A second unposted entry with the same identity meets the same
    // end, since the first one's lines are erased below.
    ExpectLinesOfEntry(item, unposted[identity], has_ledger || item.EntryType() == "T");
    unposted.erase(identity);
  }
  // What is left are unposted lines whose entry is absent or already posted.
  EXPECT_THAT(unposted, testing::IsEmpty());
}

void ExpectSummaryOfPostedLines(const TestCompany& company, Journal journal) {
  // Summary totals are added and posted lines subtracted. With a debit total of 1450.50 and posted
  // lines of 1200.50 and 250.00, the excess is zero. Once those lines are purged it is 1450.50,
  // which only Journal::Purged accepts. A posted line that the summary lacks goes below zero and
  // fails either way.
  std::map<std::string, Money> excess;  // of the summary, by account, period and side
  for (const GlPostingSummaryRecord& total : company.All<GlPostingSummaryRecord>()) {
    const std::string key = Join(total.GlAccount(), ' ', total.AccountingPeriod());
    excess[key + " debit"] += Money::Parse(total.DebitTotal());
    excess[key + " credit"] += Money::Parse(total.CreditTotal());
  }
  for (const GlDistributionRecord& line : company.All<GlDistributionRecord>()) {
    if (!line.IsPosted()) continue;
    const std::string key = Join(line.DistributionAccount(), ' ', line.AccountingPeriod());
    excess[key + " debit"] -= Money::Parse(line.DebitAmount());
    excess[key + " credit"] -= Money::Parse(line.CreditAmount());
  }
  for (const auto& [key, amount] : excess) {
    EXPECT_TRUE(journal == Journal::Purged ? amount >= Money{} : amount == Money{})
        << key << " differs by " << amount.Text();
  }
}

// The register and the cash account total arrive at one balance by different roads.
void ExpectHistoryOfPostedItems(const TestCompany& company) {
  std::map<std::string, Money, std::less<>> difference;
  for (const HistoryRecord& record : company.All<HistoryRecord>()) {
    difference[std::string{record.BankGlAccount()}] += SignedAmount(record);
  }
  for (const CheckbookMasterRecord& item : company.All<CheckbookMasterRecord>()) {
    // Posted items that are not yet counted are in the history but not in the checkbook balance,
    // so they are taken out again. An account with neither kind of record gets zero from the map,
    // and its opening balance must then equal the checkbook balance.
    if (item.IsPosted() && !item.IsCounted()) {
      difference[std::string{item.BankGlAccount()}] -= SignedAmount(item);
    }
  }
  for (const BankControlRecord& account : company.All<BankControlRecord>()) {
    if (account.InitialMode()) continue;
    EXPECT_EQ(Money::Parse(account.HistoryOpeningBalance()) +
                  difference[std::string{account.BankGlAccount()}],
              Money::Parse(account.CheckbookBalance()))
        << account;
  }
}

// The checkbook differs from the bank's last statement by just the items that were outstanding.
void ExpectProvedAccounts(const TestCompany& company) {
  std::map<std::string, Money> outstanding;
  for (const CheckbookMasterRecord& item : company.All<CheckbookMasterRecord>()) {
    if (item.IsCounted()) outstanding[std::string{item.BankGlAccount()}] += SignedAmount(item);
  }
  for (const BankControlRecord& account : company.All<BankControlRecord>()) {
    // The form is checked before the skip, so it must hold in initial mode too, when the balances
    // need not agree yet.
    ExpectWellFormed(account);
    if (account.InitialMode()) continue;
    // For example, 1000.00 at the bank with a check of 400.00 and a deposit of 100.00 outstanding
    // proves a checkbook balance of 700.00.
    EXPECT_EQ(Money::Parse(account.EndingStatementBalance()) +
                  outstanding[std::string{account.BankGlAccount()}],
              Money::Parse(account.CheckbookBalance()))
        << account;
  }
}

}  // namespace

void ExpectConsistentBooks(const TestCompany& company, Journal journal) {
  ExpectWholeEntries(company);
  ExpectSummaryOfPostedLines(company, journal);
  ExpectHistoryOfPostedItems(company);
  ExpectProvedAccounts(company);
}

}  // namespace checkbook
