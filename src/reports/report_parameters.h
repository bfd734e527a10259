#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/checkbook_records.h"
#include "frame/program_run.h"

// ReportParameters carries a report's parameters from the program that asks for it, through
// KVOROPTS, which completes them, to the report.

namespace checkbook {

// Stands in front of a string on its way to KVOROPTS, which drops it.
inline constexpr char ReportMarker = '\xFF';

// Where a report finds its parameters. Positions count from 1; 0 means that it has no such one.
struct ParameterLayout {
  int date = 0;     // MMDDYY, or blanks for no limit
  int balance = 0;  // a statement's balance, 12 characters
  int basis = 0;    // "T" for transaction dates, "E" for effective dates
  int period = 0;   // MMYY
  int options = 0;  // PrintOptions
};

// The first four begin with the ReportAccountHeading.
inline constexpr ParameterLayout ReconciliationLayout{.date = 79, .balance = 85, .options = 97};
inline constexpr ParameterLayout MiscItemsLayout{.date = 79, .options = 86};
inline constexpr ParameterLayout CashDetailLayout{.date = 79, .basis = 85, .options = 86};
inline constexpr ParameterLayout RegisterLayout{.date = 79, .options = 85};
inline constexpr ParameterLayout CashSummaryLayout{.date = 1, .basis = 7, .options = 8};
inline constexpr ParameterLayout JournalLayout{.period = 1, .options = 5};
inline constexpr ParameterLayout TransfersLayout{.options = 1};

struct PrintOptions : FixedRecord<23> {
  RECORD_FIELD(PrintDest, 1, 1);  // "S" the screen, a digit a network printer, else the printer
  RECORD_FIELD(PrintCopies, 2, 3);
  RECORD_FIELD(PrintBanner, 20, 1);
  RECORD_FIELD(PrintForm, 21, 3);

  bool ToScreen() const { return PrintDest() == "S"; }
};

// The date that admits every item.
inline constexpr std::string_view NoDateLimit = "999999";

// The string, read by a layout.
struct ReportParams {
  std::string account;                 // the 7 characters after the first "#"
  std::string ReportAsOfDate;          // YYMMDD, or NoDateLimit
  std::string ReportStatementBalance;  // as it stands
  char ReportDateBasis = 'T';
  std::string period;  // YYMM
  PrintOptions options;

  // MM/DD/YY, or "TODAY" when there is no limit.
  std::string AsOfText() const;
};

ReportParams ParseReportParams(std::string_view parameters, const ParameterLayout& layout);

// "GL Acct #", the account, its name and its number at the bank.
std::string AccountHeadingText(const BankControlRecord& account);

inline constexpr int AccountHeadingWidth = 78;

// `length` characters, blank but for that text centred in the first AccountHeadingWidth.
std::string ReportAccountHeading(const BankControlRecord& account, int length);

struct OptionCodes {
  std::uint8_t first;
  std::uint8_t second;
};

// Starts KVOROPTS, which is to complete ReportParameters and then start `program`.
[[noreturn]] void StartReportOptions(ProgramRun& run, std::string_view program, OptionCodes codes);

}  // namespace checkbook
