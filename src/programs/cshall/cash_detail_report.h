#pragma once

#include "reports/two_section_report.h"

namespace checkbook {

// CSHALL: leads from the reconciled checkbook balance, over the items not yet counted in it, to the
// cash account total. It runs alone, or as the first report of a reconciliation.
class CashDetailReport final : public TwoSectionReport {
 public:
  explicit CashDetailReport(ProgramRun& run);

 private:
  Roads HandOverRoads() const override;
  SectionTexts Texts() const override;
  bool BeginsReconciliation() const override;
  bool IsPartOfReconciliation() const override { return BeginsReconciliation(); }
  bool SelectReportRecord(const CheckbookMasterRecord& item) const override;
  Money PrintOpeningBalance() override;
  void PrintClosingBlock(Money balance) override;
};

}  // namespace checkbook
