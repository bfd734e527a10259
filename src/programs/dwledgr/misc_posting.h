#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "files/station_file.h"
#include "frame/program.h"

namespace checkbook {

// What DWPRINT's list could have shown, once another station has written the account's items or
// lines since it was printed: by the class and number of each item.
struct SinceTheList {
  std::set<std::string, std::less<>> listed;
  std::set<std::string, std::less<>> unlisted;  // stored after it
  std::int64_t newest_line = 0;                 // the serial of CBGLDET's newest line then
};

// DWLEDGR: posts what was entered for the selected account, up to a date. The menu starts it to
// have DWPRINT list the unposted items, and DWPRINT starts it again to post them.
//
// It posts only what the list showed: if another station has changed or deleted a listed item or
// its lines, or given it another line, or the list was of another account, it posts nothing, and
// has the selected account's items listed again. An item stored after the list waits, unposted,
// for the next one, and so does a line stored after it that belongs to no listed item.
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
  bool IsItemToPost(const CheckbookMasterRecord& item) const;
  bool IsLineToPost(const GlDistributionRecord& line) const;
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
  std::optional<SinceTheList> since_list_;  // none without a list, or while nothing was written
};

}  // namespace checkbook
