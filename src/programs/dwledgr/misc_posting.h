#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "files/station_file.h"
#include "frame/program.h"

namespace checkbook {

// DWLEDGR: posts what was entered for the selected account, up to a date. The menu starts it to
// have DWPRINT list the unposted items, and DWPRINT starts it again to post them.
//
// It posts only what the list showed: if another station has changed or deleted a listed item or
// its lines, or given it another line, or the list was of another account, it posts nothing, and
// has the selected account's items listed again. An item stored after the list waits, unposted,
// for the next one.
//
// An item with its history record is one unit of work; so is a line with its summary and its mirror
// item. Each carries its own posted flag, so the next posting finishes one that was interrupted.
//
// A transfer that names a bank account which is no longer on file, or was set up again in initial
// mode, is left whole, item and lines, and the user is told of it before the posting hands back.
class MiscPosting final : public FunctionProgram {
 public:
  using FunctionProgram::FunctionProgram;

  void OnCloseFiles() override;

 private:
  void Run() override { RunMiscPosting(); }

  [[noreturn]] void RunMiscPosting();
  [[noreturn]] void PrepareMiscReport();
  void PostMiscItems();
  bool IsAsListed();
  bool IsListed() const;
  bool IsUnlisted(std::string_view entry_class, std::string_view number) const;
  void OfferNewList();
  void PostItems();
  void PostLines();
  void AddToSummary(const GlDistributionRecord& line);
  void FindLeftTransfers();
  bool IsLeft(std::string_view entry_class, std::string_view number) const;
  void TellOfLeftTransfers();

  // A transfer that the posting leaves, and why: its other account is missing or in initial mode.
  struct LeftTransfer {
    std::string entry_class;
    std::string number;
    std::string reason;
  };

  DataFiles files_{run_};
  StationFile station_{files_.gateway};
  std::string account_;
  std::string PostingCutoff;      // YYMMDD
  std::string PostingOpenPeriod;  // YYMM; blank without a general ledger
  std::vector<LeftTransfer> left_;
  std::int64_t newest_listed_ = std::numeric_limits<std::int64_t>::max();  // none without a list
  std::vector<std::string> unlisted_;  // class and number of the items stored after the list
};

}  // namespace checkbook
