#pragma once

#include "reports/two_section_report.h"

namespace checkbook {

// SETTLIST: leads from the last statement's balance, over the cleared items, to the new one's. The
// third report of a reconciliation.
class ClearedItemsReport final : public TwoSectionReport {
 public:
  explicit ClearedItemsReport(ProgramRun& run);

 private:
  Roads HandOverRoads() const override;
  SectionTexts Texts() const override;
  bool SelectReportRecord(const CheckbookMasterRecord& item) const override;
  Money PrintOpeningBalance() override;
  void PrintClosingBlock(Money balance) override;
};

}  // namespace checkbook
