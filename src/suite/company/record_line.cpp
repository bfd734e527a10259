#include "suite/company/record_line.h"

#include <algorithm>
#include <vector>

#include "files/data_files.h"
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
    case ValueKind::Amount:
      return IsAmount(Trim(value), field.may_be_negative) &&
             (field.may_stand_left || !value.ends_with(' '));
    case ValueKind::Date: return IsValidDate(value);
    case ValueKind::Period: return IsValidDate(Join(value, "01"));
    case ValueKind::Code:
      return !IsBlank(value) && field.codes.find(value) != std::string_view::npos;
    case ValueKind::Count: return IsDigits(Trim(value));
  }
  return false;
}

// What the value is not. Only a refusal puts the words together: every field of every line that
// is loaded is checked.
std::string RuleBroken(const ValueField& field, std::string_view value) {
  const std::string_view or_blank = field.may_be_blank ? "neither blank nor a" : "no";
  switch (field.kind) {
    case ValueKind::Amount:
      if (!IsAmount(Trim(value), field.may_be_negative)) {
        return field.may_be_negative
                   ? "is not from -99999999.99 to 999999999.99, with at most two decimals"
                   : "is not from 0.00 to 999999999.99, with at most two decimals";
      }
      return "is not right-justified";
    case ValueKind::Date: return Join("is ", or_blank, " date YYMMDD");
    case ValueKind::Period: return Join("is ", or_blank, " period YYMM");
    case ValueKind::Code: return ChoiceRule(field);
    case ValueKind::Count: return Join("is ", or_blank, " whole number");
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
  return *record;
}

}  // namespace checkbook
