#pragma once

#include <string_view>

#include "files/data_files.h"
#include "files/station_file.h"
#include "frame/program.h"

namespace checkbook {

// XFERSIN: takes the checks, voids and deposits that payables and receivables left in CBPOST into
// the checkbook, as posted items with their history. The menu starts it to have XFERRPT list them,
// and XFERRPT starts it again to post.
//
// A post record leaves CBPOST in the unit of work that takes it in, so that happens exactly once.
// The records of unknown accounts, of which the printed report has warned, are dropped at the end.
// If CBPOST has changed since that report, or a bank account was set up or removed so that a
// record would go elsewhere than it said, nothing is taken in, and it is listed again. Without a
// report, as when the step is started by hand, the records of unknown accounts stay for the next.
class TransferPosting final : public FunctionProgram {
 public:
  using FunctionProgram::FunctionProgram;

  void OnCloseFiles() override;

 private:
  void Run() override { RunTransferPosting(); }

  [[noreturn]] void RunTransferPosting();
  [[noreturn]] void PrepareTransferReport();
  void ConfirmAndPost();
  // Empty once it has taken in; else why nothing was, when the deliveries or the accounts that
  // they go to are no longer as listed.
  std::string_view PostTransfers();
  void TakeIn(const TransferInRecord& transfer);
  std::string_view WhyNotAsListed();  // empty when all is as listed
  std::string LostAccounts();
  bool IsOnFile(const CheckbookMasterRecord& item);
  void ClearVoidedCheck(const CheckbookMasterRecord& void_item);

  DataFiles files_{run_};
  StationFile station_{files_.gateway};
  int repeats_ = 0;  // post records that were passed over
};

}  // namespace checkbook
