#pragma once

#include <string>
#include <string_view>

#include "reports/report_program.h"

namespace checkbook {

struct SectionTexts {
  std::string increases_title;
  std::string_view decreases_title;
  std::string_view column_heading;  // the second of the three lines
  std::string_view item_rule;
  std::string_view increase_total;
  std::string_view decrease_total;
  int closing_block_lines = 0;  // the room that the end of the report asks for
};

// CSHALL, PROOFRPT and SETTLIST: a balance of one account, plus the selected deposits, less the
// selected withdrawals, and what follows from the result.
class TwoSectionReport : public ReportProgram {
 protected:
  using ReportProgram::ReportProgram;

  virtual SectionTexts Texts() const = 0;

  // The first report of a reconciliation leaves the stamp of the items as it began to read them,
  // by which the close knows that its items are still the ones that every report showed.
  virtual bool BeginsReconciliation() const { return false; }

  // Whether the report is printed for a close, which it must not show an account that is gone.
  virtual bool IsPartOfReconciliation() const { return true; }

  virtual bool SelectReportRecord(const CheckbookMasterRecord& item) const = 0;

  // Prints the line with which page 1 opens, and returns its amount.
  virtual Money PrintOpeningBalance() = 0;

  // The lines below the total of the withdrawals and its rule.
  virtual void PrintClosingBlock(Money balance) = 0;

  // Lines of the last column, in which the balances stand.
  void PrintAmountLine(std::string_view text, Money amount);
  void PrintTotalRule();
  void PrintFinalRule();

  Money StatementBalance() const { return Money::Parse(params_.ReportStatementBalance); }

 private:
  void OpenReportFiles() final;
  void PrintReportBody() final;
  void PrintSubHeadings() final;
  void PrintColumnHeadings() final;

  [[noreturn]] void LeaveDeletedAccount();
  void PrintSectionHeading(std::string_view title);
  void PrintDetailLine(const CheckbookMasterRecord& item);
  void PrintIncreaseTotal();
  void PrintDecreaseTotal();

  SectionTexts texts_;
  Money RunningBalance;
  Money IncreaseTotal;
  Money DecreaseTotal;
  bool InDecreases = false;
};

}  // namespace checkbook
