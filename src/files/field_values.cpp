#include "files/field_values.h"

#include <utility>
#include <vector>

#include "files/data_files.h"

namespace checkbook {
namespace {

enum Allowance : std::uint8_t { Strict = 0, Blank = 1, Negative = 2, Left = 4 };

constexpr std::string_view YesOrNo = "YN";
constexpr std::string_view EntryTypes = "ABCDMRTVW";  // as reports/type_text.h names them

// Collects the fields of one layout, each found where the layout's own view of it lies.
template <typename Record>
class LayoutValues {
 public:
  using View = std::string_view (Record::*)() const;

  LayoutValues& Add(View field, std::string_view name, ValueKind kind, int allowed = Strict,
                    std::string_view codes = "") {
    const Record blank;
    const std::string_view value = (blank.*field)();
    fields_.push_back(
        {.name = name,
         .kind = kind,
         .position = static_cast<std::size_t>(value.data() - blank.Image().data()) + 1,
         .width = value.size(),
         .codes = codes,
         .may_be_blank = (allowed & Blank) != 0,
         .may_be_negative = (allowed & Negative) != 0,
         .may_stand_left = (allowed & Left) != 0});
    return *this;
  }

  LayoutValues& Flag(View field, std::string_view name, int allowed = Strict) {
    return Add(field, name, ValueKind::Code, allowed, YesOrNo);
  }

  // Account, class and type, with which every item, line, post record and history record begins.
  LayoutValues& Identity() {
    Add(&Record::BankGlAccount, "bank account", ValueKind::Account);
    Add(&Record::EntryClass, "class", ValueKind::Code, Strict, "DW");
    return Add(&Record::EntryType, "type", ValueKind::Code, Strict, EntryTypes);
  }

  std::vector<ValueField> Fields() { return std::move(fields_); }

 private:
  std::vector<ValueField> fields_;
};

// Balances may be negative, and those of an account in initial mode are blank. The counts are
// digits: a retention of "-1" months would have a close remove history from after the statement.
// A close keeps the statement's day in the month where the history starts, even a shorter month.
std::vector<ValueField> BankControlValues() {
  using Record = BankControlRecord;
  constexpr int Balance = Blank | Negative | Left;
  return LayoutValues<Record>{}
      .Add(&Record::BankGlAccount, "bank account", ValueKind::Account)
      .Add(&Record::NextTransactionNumber, "last transaction number", ValueKind::Count, Blank)
      .Add(&Record::DepositClearDays, "days to clear", ValueKind::Count, Blank)
      .Add(&Record::HistoryRetentionMonths, "history retention", ValueKind::Count, Blank)
      .Add(&Record::StatementDate, "statement date", ValueKind::Date, Blank)
      .Add(&Record::CheckbookBalance, "checkbook balance", ValueKind::Amount, Balance)
      .Add(&Record::BeginningStatementBalance, "beginning statement balance", ValueKind::Amount,
           Balance)
      .Add(&Record::EndingStatementBalance, "ending statement balance", ValueKind::Amount, Balance)
      .Add(&Record::HistoryOpeningBalance, "history opening balance", ValueKind::Amount, Balance)
      .Add(&Record::HistoryStartDate, "history start date", ValueKind::Cutoff, Blank)
      .Fields();
}

// Items taken in from payables and receivables have no period, and those that are not yet posted
// a blank PostedFlag. The amounts of mirror items stand on the left. The programs read every amount
// by its value, so a blank one is 0, wherever it stands.
std::vector<ValueField> MasterValues() {
  using Record = CheckbookMasterRecord;
  return LayoutValues<Record>{}
      .Identity()
      .Flag(&Record::ClearedFlag, "cleared flag")
      .Flag(&Record::BalanceUpdatedFlag, "balance updated flag")
      .Flag(&Record::PostedFlag, "posted flag", Blank)
      .Add(&Record::AccountingPeriod, "accounting period", ValueKind::Period, Blank)
      .Add(&Record::TransactionDate, "transaction date", ValueKind::Date)
      .Add(&Record::EffectiveDate, "effective date", ValueKind::Date)
      .Add(&Record::Amount, "amount", ValueKind::Amount, Blank | Left)
      .Fields();
}

// A line has a debit or a credit, and leaves the other blank. Its number is its place in the
// entry; a line that has no amount may lack an account too.
std::vector<ValueField> DistributionValues() {
  using Record = GlDistributionRecord;
  return LayoutValues<Record>{}
      .Identity()
      .Add(&Record::AccountingPeriod, "accounting period", ValueKind::Period)
      .Add(&Record::TransactionDate, "transaction date", ValueKind::Date)
      .Add(&Record::DebitAmount, "debit amount", ValueKind::Amount, Blank | Left)
      .Add(&Record::CreditAmount, "credit amount", ValueKind::Amount, Blank | Left)
      .Add(&Record::DistributionAccount, "ledger account", ValueKind::Account, Blank)
      .Flag(&Record::GlPostedFlag, "posted flag")
      .Add(&Record::LineNumber, "line number", ValueKind::Digits)
      .Fields();
}

// Payables and receivables may deliver an amount without the blanks in front.
std::vector<ValueField> TransferInValues() {
  using Record = TransferInRecord;
  return LayoutValues<Record>{}
      .Identity()
      .Add(&Record::TransactionDate, "transaction date", ValueKind::Date)
      .Add(&Record::EffectiveDate, "effective date", ValueKind::Date)
      .Add(&Record::Amount, "amount", ValueKind::Amount, Left)
      .Fields();
}

std::vector<ValueField> HistoryValues() {
  using Record = HistoryRecord;
  return LayoutValues<Record>{}
      .Identity()
      .Add(&Record::TransactionDate, "transaction date", ValueKind::Date)
      .Add(&Record::Amount, "amount", ValueKind::Amount, Blank | Left)
      .Fields();
}

// A total begins as its first line's amount, and stands on the left once something is added.
std::vector<ValueField> GlSummaryValues() {
  using Record = GlPostingSummaryRecord;
  return LayoutValues<Record>{}
      .Add(&Record::GlAccount, "ledger account", ValueKind::Account)
      .Add(&Record::AccountingPeriod, "accounting period", ValueKind::Period)
      .Add(&Record::DebitTotal, "debit total", ValueKind::Amount, Blank | Left)
      .Add(&Record::CreditTotal, "credit total", ValueKind::Amount, Blank | Left)
      .Fields();
}

std::vector<ValueField> GlControlValues() {
  using Record = GlControlRecord;
  return LayoutValues<Record>{}
      .Add(&Record::GlFirstOpenPeriod, "first open period", ValueKind::Period, Blank)
      .Add(&Record::GlFuturePeriodBase, "future period base", ValueKind::Period, Blank)
      .Fields();
}

std::vector<ValueField> GlAccountValues() {
  using Record = GlAccountRecord;
  return LayoutValues<Record>{}.Add(&Record::GlAccount, "account", ValueKind::Account).Fields();
}

// The key table is a row of counts too, which the dictionary's own check reads.
std::vector<ValueField> DictionaryValues() {
  using Record = FileDictionaryRecord;
  return LayoutValues<Record>{}
      .Add(&Record::DictRecordLength, "record length", ValueKind::Count)
      .Fields();
}

}  // namespace

std::span<const ValueField> ValueFieldsOf(std::string_view file_name) {
  static const std::pair<std::string_view, std::vector<ValueField>> files[] = {
      {AccessBankControlFile.name, BankControlValues()},
      {AccessMasterFile.name, MasterValues()},
      {AccessDistributionFile.name, DistributionValues()},
      {AccessTransferInFile.name, TransferInValues()},
      {AccessHistoryFile.name, HistoryValues()},
      {AccessGlSummaryFile.name, GlSummaryValues()},
      {AccessGlControlFile.name, GlControlValues()},
      {AccessGlAccountFile.name, GlAccountValues()},
      {AccessFileDictionary.name, DictionaryValues()},
  };
  for (const auto& [name, fields] : files) {
    if (name == file_name) return fields;
  }
  return {};
}

}  // namespace checkbook
