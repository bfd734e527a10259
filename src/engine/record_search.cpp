/*
 * Moves through the main file one read at a time until a record passes the tests. Searching,
 * browsing and repositioning each set a starting point and then share RunSearch, which stops at a
 * match, at the end of the reach or when the user breaks off. Criteria, key, browse mode and
 * direction outlive the call, so later steps go on by them. Around a write, ReadNeighbour comes
 * first and its answer goes to RepositionAfterUpdate.
 */
#include "engine/record_search.h"

#include "frame/text.h"

namespace checkbook {

bool RecordSearch::SearchRecords() {
  bench_.state.EntryMode = ModeRecordMenu;
  if (!EnterSearchCriteria()) return false;
  search_start_ = SearchByKey;
  browse_ = Browse::Matches;
  const SearchOutcome outcome = RunSearch();
  if (outcome == SearchExhausted)
    bench_.ShowNotice("Record not found.  Press any key to continue.");
  return outcome == SearchFound;
}

bool RecordSearch::BrowseNextOrPrevious(SearchOrigin direction, Browse browse) {
  const RecordLocator shown = file_.GetRecordPosition();
  search_start_ = direction;
  browse_ = browse;
  const SearchOutcome outcome = RunSearch();
  // A cancelled search returns false here, without going back to the record shown before.
  if (outcome != SearchExhausted) return outcome == SearchFound;
  bench_.run.runtime.commands.StandardMessage(direction == SearchForward ? MessageNoNextRecord
                                                                         : MessageNoPreviousRecord);
  return file_.ReadAtPosition(shown);
}

std::optional<RecordLocator> RecordSearch::ReadNeighbour() {
  if (!file_.Succeeds(search_start_ == SearchForward ? OpGetNext : OpGetPrevious)) return {};
  return file_.GetRecordPosition();
}

// With records A, B and C, deleting B on the way forward gives C as neighbour: C is read, the step
// back lands on A, and the search then meets C first and tests it like any other.
bool RecordSearch::RepositionAfterUpdate(const std::optional<RecordLocator>& neighbour) {
  const bool forward = search_start_ == SearchForward;
  if (!neighbour) {
    search_start_ = forward ? SearchFromLast : SearchFromFirst;
  } else if (!file_.ReadAtPosition(*neighbour)) {
    return false;
  } else if (!file_.Succeeds(forward ? OpGetPrevious : OpGetNext)) {
    // That step back lets the search meet the neighbour first; at the end of the file this does.
    search_start_ = forward ? SearchFromFirst : SearchFromLast;
  }
  return RunSearch() == SearchFound;
}

bool RecordSearch::EnterSearchCriteria() {
  Form& form = bench_.form;
  for (int field = 1; field <= form.FieldCount(); ++field) form.FieldValue(field) = "";
  if (!bench_.Agrees(&MaintenanceHooks::OnBeforeSearch)) return false;

  bench_.state.SearchEntryMode = true;
  const bool completed = entry_.EnterFields("Enter search info & press <F9>.");
  bench_.state.SearchEntryMode = false;
  if (!completed) return false;

  // Copied now, because the search reads records into the same form fields.
  criteria_ = bench_.run.runtime.commands.CopySearchCriteria(form.Table());
  file_.Perform(OpBuildSearchKey);
  if (!bench_.Agrees(&MaintenanceHooks::OnSearchKeyBuilt)) return false;
  // Taken after the hook, so that a key it has altered counts.
  search_key_ = bench_.run.request.FileSearchKey;
  return true;
}

RecordSearch::SearchOutcome RecordSearch::RunSearch() {
  bench_.ShowEntryLegend("Now searching.  Press <Esc> to stop searching.");
  for (;;) {
    const SearchOutcome outcome = StepSearch();
    if (outcome != SearchRunning) return outcome;
    if (TestSearchMatch()) return SearchFound;
  }
}

// Records come in key order, so the first one outside the search key ends the search.
RecordSearch::SearchOutcome RecordSearch::StepSearch() {
  const std::optional<FileOperation> read =
      bench_.run.runtime.commands.SearchPositionOp(search_start_);
  if (!read) return SearchCancelled;
  if (!file_.Succeeds(*read)) return SearchExhausted;
  const bool in_reach = browse_ == Browse::All || file_.CurrentKey().starts_with(search_key_);
  return in_reach ? SearchRunning : SearchExhausted;
}

// A record that the hook refuses is passed over, even when browsing all.
bool RecordSearch::TestSearchMatch() {
  return (browse_ == Browse::All || MeetsCriteria()) &&
         bench_.Agrees(&MaintenanceHooks::OnSearchMatch);
}

bool RecordSearch::MeetsCriteria() const {
  int field = 0;
  for (const std::string& criterion : criteria_) {
    const Field value = bench_.form.FieldValue(++field);
    // Only the value is put in capitals here, so the criterion must already be: "RENT" is found in
    // "March rent".
    if (!criterion.empty() && UpperCase(value).find(criterion) == std::string::npos) return false;
  }
  return true;
}

}  // namespace checkbook
