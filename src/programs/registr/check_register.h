#pragma once

#include "reports/report_program.h"

namespace checkbook {

// REGISTR: the history of one bank account up to a date, between its opening and ending balance.
class CheckRegister final : public ReportProgram {
 public:
  explicit CheckRegister(ProgramRun& run);

 private:
  Roads HandOverRoads() const override;
  void OpenReportFiles() override;
  void PrintReportBody() override;
  void PrintSubHeadings() override;
  void PrintColumnHeadings() override;

  void PrintDetailLine(const HistoryRecord& item);
  void PrintClosingBlock(Money opening_balance);

  Money DepositTotal;
  Money WithdrawalTotal;
};

}  // namespace checkbook
