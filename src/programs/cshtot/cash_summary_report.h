#pragma once

#include "reports/report_program.h"

namespace checkbook {

// CSHTOT: the cash account total of every bank account, as CSHALL finds it, without the items.
class CashSummaryReport final : public ReportProgram {
 public:
  explicit CashSummaryReport(ProgramRun& run);

 private:
  Roads HandOverRoads() const override;
  void OpenReportFiles() override;
  void PrintReportBody() override;
  void PrintSubHeadings() override;

  void PrintAccountBlock(const BankControlRecord& account);
};

}  // namespace checkbook
