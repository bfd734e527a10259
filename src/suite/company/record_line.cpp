#include "suite/company/record_line.h"

#include <algorithm>
#include <utility>

#include "files/data_files.h"
#include "frame/code_page.h"
#include "frame/dates.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

// The position of every amount in the files' records.
constexpr std::pair<std::string_view, int> Amounts[] = {
    {"CBCTRL", 70}, {"CBCTRL", 82},  {"CBCTRL", 94},  {"CBCTRL", 106},
    {"CBMAST", 36}, {"CBGLDET", 27}, {"CBGLDET", 39}, {"CBPOST", 29},
    {"CBHIST", 23}, {"CB2GL", 12},   {"CB2GL", 24}};

bool StopsInsideAnAmount(std::string_view record, const CatalogEntry& file) {
  return std::ranges::any_of(Amounts, [&](const auto& amount) {
    const int present = Length(Slice(record, amount.second, AmountWidth));
    return amount.first == file.name && present > 0 && present < AmountWidth;
  });
}

// Digits with at most two decimals, and small enough to be stored with both. The class, not a
// sign, says which way the money goes.
bool IsAmount(std::string_view field) {
  const std::string_view text = Trim(field);
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view decimals = text.substr(std::min(point + 1, text.size()));
  return IsDigits(Join(text.substr(0, point), decimals)) && decimals.size() <= 2 &&
         Length(Money::Parse(text).Text()) <= AmountWidth;
}

void Require(bool sound, std::string_view name, std::string_view field, std::string_view rule) {
  if (!sound) throw CommandError{Join("the ", name, " \"", ToUtf8(Trim(field)), "\" ", rule)};
}

// Post records become items as they stand, with nobody to look at each one.
void CheckPostRecord(const TransferInRecord& record) {
  Require(record.IsDeposit() || record.IsWithdrawal(), "class", record.EntryClass(),
          "is neither D nor W");
  Require(record.IsDeposit() || record.EntryType() != "V", "class", record.EntryClass(),
          "of a void must be D");
  Require(IsValidDate(record.TransactionDate()), "transaction date", record.TransactionDate(),
          "is no date YYMMDD");
  Require(IsValidDate(record.EffectiveDate()), "effective date", record.EffectiveDate(),
          "is no date YYMMDD");
  Require(IsAmount(record.Amount()), "amount", record.Amount(),
          "is not from 0.00 to 999999999.99, with at most two decimals");
}

// Postings file their totals under the first open period.
void CheckLedgerControl(const GlControlRecord& record) {
  for (const std::string_view period : {record.GlFirstOpenPeriod(), record.GlFuturePeriodBase()}) {
    Require(IsBlank(period) || IsValidDate(Join(period, "01")), "period", period,
            "is neither blank nor YYMM");
  }
}

template <typename Record>
Record As(std::string_view image) {
  Record record;
  record.Image() = image;
  return record;
}

}  // namespace

std::string RecordOfLine(std::string_view line, bool ended, const CatalogEntry& file) {
  const auto too_long = [&file] {
    return CommandError{Join("is too long: a record of ", file.name, " has ",
                             std::to_string(file.record_length), " characters")};
  };
  if (line.size() > MaxLineBytes(file)) throw too_long();  // it may end inside a character
  std::optional<std::string> record = FromUtf8(line);

  // A glyph such as a smiling face stands for a control code of the code page. The one for code 127
  // is let in, since a varied number can hold it.
  if (HasControlCharacter(line) || (record && HasCodeBelowBlank(*record))) {
    throw CommandError{"holds a control character"};
  }
  if (!record) throw CommandError{"is not UTF-8, or holds a character that code page 437 lacks"};
  if (record->size() > file.record_length) throw too_long();
  if (!ended && StopsInsideAnAmount(*record, file)) {
    throw CommandError{"is cut off: it stops inside an amount, without a line end"};
  }
  record->resize(file.record_length, ' ');

  if (file.name == AccessTransferInFile.name) CheckPostRecord(As<TransferInRecord>(*record));
  if (file.name == AccessGlControlFile.name) CheckLedgerControl(As<GlControlRecord>(*record));
  return *record;
}

}  // namespace checkbook
