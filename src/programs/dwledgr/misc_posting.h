#pragma once

#include <string>

#include "files/data_files.h"
#include "files/station_file.h"
#include "frame/program.h"

namespace checkbook {

// DWLEDGR: posts what was entered for the selected account, up to a date. The menu starts it to
// have DWPRINT list the unposted items, and DWPRINT starts it again to post them.
//
// An item with its history record is one unit of work; so is a line with its summary and its mirror
// item. Each carries its own posted flag, so the next posting finishes one that was interrupted.
class MiscPosting final : public FunctionProgram {
 public:
  using FunctionProgram::FunctionProgram;

  void OnCloseFiles() override;

 private:
  void Run() override { RunMiscPosting(); }

  [[noreturn]] void RunMiscPosting();
  [[noreturn]] void PrepareMiscReport();
  void PostMiscItems();
  void PostItems();
  void PostLines();
  void AddToSummary(const GlDistributionRecord& line);

  DataFiles files_{run_};
  StationFile station_{files_.gateway};
  std::string account_;
  std::string PostingCutoff;      // YYMMDD
  std::string PostingOpenPeriod;  // YYMM; blank without a general ledger
};

}  // namespace checkbook
