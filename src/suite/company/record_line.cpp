#include "suite/company/record_line.h"

#include <algorithm>

#include "files/data_files.h"
#include "frame/code_page.h"
#include "frame/dates.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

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

}  // namespace

std::string RecordOfLine(std::string_view line, const CatalogEntry& file) {
  const auto too_long = [&file] {
    return CommandError{Join("is too long: a record of ", file.name, " has ",
                             std::to_string(file.record_length), " characters")};
  };
  if (line.size() > MaxLineBytes(file)) throw too_long();  // it may end inside a character
  std::optional<std::string> record = FromUtf8(line);

  // A glyph such as a smiling face stands for a control code of the code page.
  if (HasControlCharacter(line) || (record && HasControlCharacter(*record))) {
    throw CommandError{"holds a control character"};
  }
  if (!record) throw CommandError{"is not UTF-8, or holds a character that code page 437 lacks"};
  if (record->size() > file.record_length) throw too_long();
  record->resize(file.record_length, ' ');

  if (file.name == AccessTransferInFile.name) {
    TransferInRecord post_record;
    post_record.Image() = *record;
    CheckPostRecord(post_record);
  }
  return *record;
}

}  // namespace checkbook
