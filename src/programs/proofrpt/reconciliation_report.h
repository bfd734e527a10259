#pragma once

#include "reports/two_section_report.h"

namespace checkbook {

// PROOFRPT: adjusts the statement's balance by the items that the bank has not cleared, and sets it
// against the checkbook's. The second report of a reconciliation, and the proof of beginning items.
class ReconciliationReport final : public TwoSectionReport {
 public:
  explicit ReconciliationReport(ProgramRun& run);

 private:
  Roads HandOverRoads() const override;
  SectionTexts Texts() const override;
  bool BeginsReconciliation() const override;
  bool SelectReportRecord(const CheckbookMasterRecord& item) const override;
  Money PrintOpeningBalance() override;
  void PrintClosingBlock(Money balance) override;
};

}  // namespace checkbook
