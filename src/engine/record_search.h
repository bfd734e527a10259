#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/field_entry.h"
#include "engine/main_file.h"
#include "engine/workbench.h"

namespace checkbook {

enum class Browse : std::uint8_t { Matches, All };

// Finds records by criteria typed into the form, and steps from one to the next. The criteria and
// the direction stay in force until the next search. Each public routine returns whether there is
// a record in the buffer to be shown.
class RecordSearch {
 public:
  RecordSearch(const Workbench& bench, MainFileAccess& file, FieldEntry& entry)
      : bench_{bench}, file_{file}, entry_{entry} {}

  bool SearchRecords();

  // `direction` is SearchForward or SearchBackward. At the end of the file the record stays.
  bool BrowseNextOrPrevious(SearchOrigin direction, Browse browse);

  // Reads the record that follows the current one in the direction of the last step.
  std::optional<RecordLocator> ReadNeighbour();

  // After a delete or a new key: finds the neighbour, or else the nearest record that the last
  // search or browse step would also have shown.
  bool RepositionAfterUpdate(const std::optional<RecordLocator>& neighbour);

 private:
  enum SearchOutcome : std::uint8_t {
    SearchRunning,
    SearchFound,
    SearchExhausted,
    SearchCancelled
  };

  bool EnterSearchCriteria();
  SearchOutcome RunSearch();
  SearchOutcome StepSearch();
  bool TestSearchMatch();
  bool MeetsCriteria() const;

  const Workbench& bench_;
  MainFileAccess& file_;
  FieldEntry& entry_;

  std::vector<std::string> criteria_;  // for each field; "" for none
  std::string search_key_;
  SearchOrigin search_start_ = SearchForward;
  Browse browse_ = Browse::Matches;
};

}  // namespace checkbook
