#pragma once

#include <string>

#include "programs/gltrail/journal_purge.h"
#include "reports/report_program.h"

namespace checkbook {

// GLTRAIL: the posted distribution lines up to an accounting period, by period and general-ledger
// account. Every period has pages of its own. A printer run ends with the offer to purge its lines.
class JournalReport final : public ReportProgram {
 public:
  explicit JournalReport(ProgramRun& run);

  void OnCloseFiles() override;

 private:
  struct Totals {
    Money debit;
    Money credit;

    void Add(const GlDistributionRecord& line);
  };

  Roads HandOverRoads() const override;
  void OpenReportFiles() override;
  void PrintReportBody() override;
  void PrintSubHeadings() override;
  void PrintColumnHeadings() override;
  void AfterPrinterRun() override;

  Walk SelectReportRecord(const GlDistributionRecord& line);
  void PrintDetailLine(const GlDistributionRecord& line);
  bool ContinuesGroup(const GlDistributionRecord& line) const;
  void BeginPeriod(std::string_view period);
  void PrintGroupHeading(std::string_view account);
  void PrintGroupTotals();
  void PrintPeriodTotals();

  JournalPurge purge_{run_, files_};
  std::string PagePeriod;  // empty until the first page
  Totals period_totals_;
  std::string CurrentGlAccount;  // of the open group; empty when there is none
  Totals account_totals_;
};

}  // namespace checkbook
