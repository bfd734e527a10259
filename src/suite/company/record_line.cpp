#include "suite/company/record_line.h"

#include <algorithm>
#include <vector>

#include "files/data_files.h"
#include "files/dictionary.h"
#include "files/field_values.h"
#include "frame/code_page.h"
#include "frame/dates.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

bool StopsInsideAnAmount(std::string_view record, const CatalogEntry& file) {
  return std::ranges::any_of(ValueFieldsOf(file.name), [&](const ValueField& field) {
    const int width = static_cast<int>(field.width);
    const int present = Length(Slice(record, static_cast<int>(field.position), width));
    return field.kind == ValueKind::Amount && present > 0 && present < width;
  });
}

// Digits with at most two decimals, and small enough to be stored with both. Only where a field
// may be negative does a sign come first; elsewhere the class says which way the money goes.
bool IsAmount(std::string_view text, bool may_be_negative) {
  std::string_view digits = text;
  if (may_be_negative && digits.starts_with('-')) digits.remove_prefix(1);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::string_view decimals = digits.substr(std::min(point + 1, digits.size()));
  return IsDigits(Join(digits.substr(0, point), decimals)) && decimals.size() <= 2 &&
         Length(Money::Parse(text).Text()) <= AmountWidth;
}

// "####.##", and neither 0000 nor 9999 before the point.
bool IsLedgerAccount(std::string_view text) {
  return text.size() == 7 && IsDigits(text.substr(0, 4)) && text[4] == '.' &&
         IsDigits(text.substr(5)) && text >= "0001.00" && text <= "9998.99";
}

// A close takes the statement's day into an earlier month, which may be shorter.
bool IsCutoffDate(std::string_view text) {
  const std::string_view day = text.substr(4);
  return IsValidDate(Join(text.substr(0, 4), "01")) && IsDigits(day) && day >= "01" && day <= "31";
}

void Require(bool sound, std::string_view name, std::string_view field, std::string_view rule) {
  if (!sound) throw CommandError{Join("the ", name, " \"", ToUtf8(Trim(field)), "\" ", rule)};
}

// "is neither D nor W", "is none of Y, N and blank".
std::string ChoiceRule(const ValueField& field) {
  std::vector<std::string> choices;
  for (const char code : field.codes) choices.emplace_back(1, code);
  if (field.may_be_blank) choices.emplace_back("blank");
  if (choices.size() == 2) return Join("is neither ", choices[0], " nor ", choices[1]);
  std::string rule = "is none of " + choices.front();
  for (std::size_t index = 1; index < choices.size(); ++index) {
    rule += Join(index + 1 == choices.size() ? " and " : ", ", choices[index]);
  }
  return rule;
}

bool IsSound(const ValueField& field, std::string_view value) {
  switch (field.kind) {
    case ValueKind::Account: return IsLedgerAccount(value);
    case ValueKind::Amount:
      return IsAmount(Trim(value), field.may_be_negative) &&
             (field.may_stand_left || !value.ends_with(' '));
    case ValueKind::Date: return IsValidDate(value);
    case ValueKind::Cutoff: return IsCutoffDate(value);
    case ValueKind::Period: return IsValidDate(Join(value, "01"));
    case ValueKind::Code:
      return !IsBlank(value) && field.codes.find(value) != std::string_view::npos;
    case ValueKind::Count: return IsDigits(Trim(value));
    case ValueKind::Digits: return IsDigits(value);
  }
  return false;
}

// What the value is not. Only a refusal puts the words together: every field of every line that
// is loaded is checked.
std::string RuleBroken(const ValueField& field, std::string_view value) {
  const std::string_view or_blank = field.may_be_blank ? "neither blank nor a" : "no";
  switch (field.kind) {
    case ValueKind::Account:
      return Join("is ", or_blank, " general-ledger account ####.## from 0001.00 to 9998.99");
    case ValueKind::Amount:
      if (!IsAmount(Trim(value), field.may_be_negative)) {
        return field.may_be_negative
                   ? "is not from -99999999.99 to 999999999.99, with at most two decimals"
                   : "is not from 0.00 to 999999999.99, with at most two decimals";
      }
      return "is not right-justified";
    case ValueKind::Date: return Join("is ", or_blank, " date YYMMDD");
    case ValueKind::Cutoff: return Join("is ", or_blank, " date YYMMDD with a day from 01 to 31");
    case ValueKind::Period: return Join("is ", or_blank, " period YYMM");
    case ValueKind::Code: return ChoiceRule(field);
    case ValueKind::Count: return Join("is ", or_blank, " whole number");
    case ValueKind::Digits: return Join("is not ", FormatNumber(Length(value)), " digits");
  }
  return {};
}

// What the programs read from the field is what it says.
void CheckValue(const ValueField& field, std::string_view value) {
  if ((field.may_be_blank && IsBlank(value)) || IsSound(field, value)) return;
  Require(false, field.name, value, RuleBroken(field, value));
}

void CheckValues(std::string_view record, const CatalogEntry& file) {
  for (const ValueField& field : ValueFieldsOf(file.name)) {
    CheckValue(field, record.substr(field.position - 1, field.width));
  }
}

// Post records become items as they stand, with nobody to look at each one.
void CheckPostRecord(const TransferInRecord& record) {
  Require(record.IsDeposit() || record.EntryType() != "V", "class", record.EntryClass(),
          "of a void must be D");
}

// The posting files a line's amount under the line's account.
void CheckDistributionLine(const GlDistributionRecord& line) {
  if (!IsBlank(line.DistributionAccount())) return;
  Require(
      Money::Parse(line.DebitAmount()) == Money{} && Money::Parse(line.CreditAmount()) == Money{},
      "ledger account", line.DistributionAccount(), "is blank on a line with an amount");
}

const CatalogEntry* CheckbookFileNamed(std::string_view name) {
  for (const auto entries : {CompanyFileEntries(), WorkFileEntries()}) {
    for (const CatalogEntry& entry : entries) {
      if (entry.name == name) return &entry;
    }
  }
  return nullptr;
}

// Reads the key table as the programs do: a count of segments, then the position and length of
// each, until a count below 1. Every number that they read must be one.
void CheckKeyTable(std::string_view table) {
  constexpr std::size_t EntryWidth = 4;
  std::size_t read = 0;
  const auto next = [&](bool ends_table) {
    const std::string_view entry =
        table.substr(std::min(read * EntryWidth, table.size()), EntryWidth);
    ++read;
    if (entry.empty() || (ends_table && IsBlank(entry))) return std::int64_t{0};
    Require(IsDigits(Trim(entry)),
            Join("key table's entry ", FormatNumber(static_cast<std::int64_t>(read))), entry,
            "is no whole number");
    return WholeNumber(entry);
  };
  for (std::int64_t segments = next(true); segments >= 1; segments = next(true)) {
    for (std::int64_t number = 2 * segments; number > 0; --number) next(false);
  }
}

// None where the table describes no key, or more keys than a block holds.
std::optional<CreateBlock> CreateBlockIfAny(const FileDictionaryRecord& record) {
  try {
    return CreateBlockOf(record);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

// The programs make the checkbook's files, and their work files, from these entries, and find the
// records where the layouts put them.
void CheckDictionaryEntry(const FileDictionaryRecord& record) {
  CheckKeyTable(record.DictKeyTable());
  const std::string_view name = TrimRight(record.DictFileName());
  const CatalogEntry* const entry = CheckbookFileNamed(name);
  if (entry == nullptr) return;  // another module's

  const auto length = static_cast<std::int64_t>(entry->record_length);
  Require(WholeNumber(record.DictRecordLength()) == length, "record length",
          record.DictRecordLength(), Join("is not that of ", name, ", ", FormatNumber(length)));
  const bool unique = record.DictCreateFlag() == "Y";
  Require(unique == entry->unique, "create flag", record.DictCreateFlag(),
          entry->unique ? Join("is not Y, though key 0 of ", name, " is unique")
                        : Join("is Y, though key 0 of ", name, " is not unique"));
  Require(CreateBlockIfAny(record) == CreateBlockOf(DictionaryRecordOf(*entry)), "key table",
          record.DictKeyTable(), Join("does not hold the keys of ", name));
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

  CheckValues(*record, file);
  if (file.name == AccessTransferInFile.name) CheckPostRecord(As<TransferInRecord>(*record));
  if (file.name == AccessDistributionFile.name) {
    CheckDistributionLine(As<GlDistributionRecord>(*record));
  }
  if (file.name == AccessFileDictionary.name)
    CheckDictionaryEntry(As<FileDictionaryRecord>(*record));
  return *record;
}

}  // namespace checkbook
