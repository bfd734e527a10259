#pragma once

#include "reports/report_program.h"

namespace checkbook {

// DWPRINT: the unposted items of one bank account with their distribution, which DWLEDGR posts once
// the operator has confirmed the print. The block carries the account and the stamps of the files
// as the last printing found them, so that DWLEDGR can tell whether that list still holds.
class MiscItemsReport final : public ReportProgram {
 public:
  explicit MiscItemsReport(ProgramRun& run);

 private:
  Roads HandOverRoads() const override;
  void OpenReportFiles() override;
  void PrintReportBody() override;
  void PrintSubHeadings() override;
  void PrintColumnHeadings() override;

  void PrintItem(const CheckbookMasterRecord& item);
  void PrintItemLine(const CheckbookMasterRecord& item);

  bool inside_item_ = false;  // a new page then repeats the item's line
};

}  // namespace checkbook
