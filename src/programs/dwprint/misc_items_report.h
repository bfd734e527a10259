#pragma once

#include "files/record_digest.h"
#include "reports/report_program.h"

namespace checkbook {

// DWPRINT: the unposted items of one bank account with their distribution, which DWLEDGR posts once
// the operator has confirmed the print. The block carries the account, the stamps of the files
// as the last printing found them, a digest of what it printed and the newest item among that, so
// that DWLEDGR can tell whether that list still holds and post no item that came after it.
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
  RecordDigest listed_;       // of the items and lines printed so far
};

}  // namespace checkbook
