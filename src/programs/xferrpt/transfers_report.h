#pragma once

#include <optional>
#include <string>

#include "reports/report_program.h"

namespace checkbook {

// XFERRPT: what payables and receivables have left in CBPOST, by bank account. It warns of the
// accounts that are not on file, whose records XFERSIN is going to drop.
class TransfersReport final : public ReportProgram {
 public:
  explicit TransfersReport(ProgramRun& run);

 private:
  // The post records of one bank account.
  struct Group {
    std::string account;
    std::string bank_name;
    bool BadAccountFlag = false;
    Money deposit_total;
    Money withdrawal_total;
  };

  Roads HandOverRoads() const override;
  void OpenReportFiles() override;
  void PrintReportBody() override;
  void PrintColumnHeadings() override;
  void AfterPrinterRun() override;

  void PrintGroupHeading(std::string_view account);
  void PrintDetailLine(const TransferInRecord& record);
  void PrintGroupTotals();
  void PrintNoRecords();
  void WarnBadPostAccounts();

  std::optional<Group> group_;  // the open one, whose line a new page repeats
  int BadAccountCount = 0;
  // As this printing found them.
  FileStamp listed_;           // CBPOST
  FileStamp listed_accounts_;  // CBCTRL
  std::string lost_accounts_;  // named in CBPOST and not bank accounts
};

}  // namespace checkbook
