/*
 * Performs the same random operations on a store file and on a model in memory, and after each one
 * compares status, buffer, position and key value. The model keeps its records in a map by
 * position and answers a read by looking through all of them, so it has no index and no reading
 * ahead that could go wrong. Units are begun, committed and rolled back in between, with a
 * snapshot of the model's records for each open one. Fixed seeds make a failing run repeatable.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "support/store_file.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

// What the record manager promises, done in the plainest way.
class Model {
 public:
  struct Entry {
    std::string image;
    int serial = 0;
    int revision = 0;  // of all the writes that there ever were
  };
  using Records = std::map<std::int64_t, Entry>;  // by position

  explicit Model(const CatalogEntry& entry) : entry_{entry} {}

  Status Perform(FileRequest& request, std::string& buffer) {
    switch (request.FileOp) {
      case OpInsert: return Insert(request, buffer);
      case OpUpdate:
      case OpDelete: return Change(request, buffer);
      case OpGetPosition:
        if (!current_) return StatusNoRecord;
        request.FilePosition = current_->first;
        request.FileKeyValue = KeyOf(request.FileKeyNumber, current_->second.image);
        return StatusOk;
      default: return Read(request, buffer);
    }
  }

  Records records;

 private:
  using Placed = std::pair<std::int64_t, Entry>;

  std::string KeyOf(int key, std::string_view image) const {
    std::string value;
    for (const KeySegment& part : key == 0 ? entry_.key0 : entry_.key1) {
      if (part.length > 0) value += Slice(image, part.position, part.length);
    }
    return value;
  }

  std::pair<std::string, int> Rank(int key, const Entry& entry) const {
    // Records with equal keys follow each other in the order of their insertion, as the serial
    // survives updates. A unique key 0 has no equals and needs no second part.
    return {KeyOf(key, entry.image), key == 0 && entry_.unique ? 0 : entry.serial};
  }

  bool IsTaken(std::string_view image, std::int64_t own_position) const {
    return entry_.unique && std::ranges::any_of(records, [&](const auto& other) {
             return other.first != own_position && KeyOf(0, other.second.image) == KeyOf(0, image);
           });
  }

  Status Insert(FileRequest& request, const std::string& buffer) {
    if (IsTaken(buffer, 0)) return StatusDuplicateKey;
    // A new record takes the lowest free position: with 1, 2 and 4 in use it gets 3. Positions
    // start at 1, so the 0 passed to IsTaken above excludes no record.
    std::int64_t position = 1;
    while (records.contains(position)) ++position;
    ++writes_;
    place_ = records[position] = {buffer, writes_, writes_};
    current_ = {position, *place_};
    request.FilePosition = position;
    return StatusOk;
  }

  Status Change(FileRequest& request, const std::string& buffer) {
    if (!current_) return StatusNoRecord;
    auto& [position, entry] = *current_;
    // Positions are used again, so finding a record there is not enough. The revision tells
    // whether it is still the one that was read.
    if (!records.contains(position) || records[position].revision != entry.revision) {
      return StatusRecordChanged;
    }
    if (request.FileOp == OpDelete) {
      records.erase(position);
      // Only the current record is forgotten. place_ stays, so OpGetNext goes on from where the
      // deleted record stood, and after an update from the key as it was read.
      current_.reset();
      return StatusOk;
    }
    if (IsTaken(buffer, position)) return StatusDuplicateKey;
    entry = records[position] = {buffer, entry.serial, ++writes_};
    request.FilePosition = position;
    return StatusOk;
  }

  bool Fits(const FileRequest& request, const std::string& wanted, const Placed& record) const {
    const int key = request.FileKeyNumber;
    const auto rank = Rank(key, record.second);
    switch (request.FileOp) {
      case OpGetEqual: return rank.first == wanted;
      case OpGetGreaterOrEqual: return rank.first >= wanted;
      case OpGetNext: return place_ && rank > Rank(key, *place_);
      case OpGetPrevious: return place_ && rank < Rank(key, *place_);
      case OpGetDirect:
        return rank.first == request.FileKeyValue &&
               ((key == 0 && entry_.unique) || record.first == request.FilePosition);
      default: return true;
    }
  }

  Status Read(FileRequest& request, std::string& buffer) {
    const int key = request.FileKeyNumber;
    const bool last = request.FileOp == OpGetLast || request.FileOp == OpGetPrevious;
    const std::string wanted = KeyOf(key, buffer);
    std::optional<Placed> best;
    for (const Placed record : records) {
      if (!Fits(request, wanted, record)) continue;
      // Ranks differ between records, so one comparison serves both directions. Going forward,
      // last is false: rank 5 against a best of 7 gives false == false and takes its place. Going
      // backward, only a greater rank does.
      if (!best || (Rank(key, record.second) > Rank(key, best->second)) == last) best = record;
    }
    // A read that finds nothing leaves buffer, current record and place as they were, so a walk
    // can turn round at the end of the file.
    if (!best) return StatusNoRecord;
    current_ = best;
    place_ = best->second;
    buffer = place_->image;
    request.FilePosition = best->first;
    return StatusOk;
  }

  const CatalogEntry& entry_;
  int writes_ = 0;
  std::optional<Placed> current_;
  std::optional<Entry> place_;
};

struct ModelCase {
  const char* file;
  const char* entry;
  unsigned seed;
};

void PrintTo(const ModelCase& test, std::ostream* out) { *out << test.file; }

class RecordModel : public testing::TestWithParam<ModelCase> {
 protected:
  std::size_t Below(std::size_t limit) { return random_() % limit; }

  // Few enough values for keys to collide, with the highest character among them.
  void ChangeSomeField() {
    constexpr std::size_t Offsets[] = {0, 7, 15, 16, 29, 40, 50};
    file_.record[Offsets[Below(std::size(Offsets))]] = " AB\xFF"[Below(4)];
  }

  void Compare(FileOperation operation) {
    file_.request.FileOp = operation;
    // The model works on copies taken before the real operation changes request and record.
    FileRequest expected = file_.request;
    std::string buffer = file_.record;
    const Status status = model_.Perform(expected, buffer);
    ASSERT_EQ(file_.Do(operation), status) << "operation " << operation;
    ASSERT_EQ(file_.record, buffer) << "operation " << operation;
    ASSERT_EQ(file_.request.FilePosition, expected.FilePosition);
    ASSERT_EQ(file_.request.FileKeyValue, expected.FileKeyValue);
  }

  // Mostly walks that write as they go, since that is where reading ahead can go wrong.
  void RandomOperation() {
    constexpr FileOperation Rare[] = {OpGetEqual, OpGetGreaterOrEqual, OpGetFirst,
                                      OpGetLast,  OpGetPosition,       OpGetDirect};
    const std::size_t dice = Below(100);
    if (dice < 50) return Compare(onward_);
    if (dice < 52) return Compare(onward_ = onward_ == OpGetNext ? OpGetPrevious : OpGetNext);
    // There is no return here: rolls of 52 and 53 switch between keys 0 and 1 and then go on to an
    // update.
    if (dice < 54) file_.request.FileKeyNumber ^= 1;
    ChangeSomeField();
    if (dice < 75) return Compare(OpUpdate);
    for (int more = 0; more < 4; ++more) ChangeSomeField();
    // The chance of a delete is the number of records out of 60, so inserts prevail below 30
    // records and deletes above, and the file stays of middling size.
    if (dice < 88) return Compare(Below(60) < model_.records.size() ? OpDelete : OpInsert);
    Compare(Rare[Below(std::size(Rare))]);
  }

  void BeginOrEndUnit() {
    // With no unit open one is begun for certain, with one open in two cases of three, with two in
    // one of three, and with three never.
    if (before_units_.size() <= Below(3)) {
      store_->BeginUnit();
      before_units_.push_back(model_.records);
      return;
    }
    if (Below(2) == 0) {
      store_->CommitUnit();
    } else {
      store_->RollBackUnit();
      // A work file keeps its writes through a rollback, so its snapshot is dropped unused. The
      // model's count of writes is not set back either, or a revision could come up twice.
      if (FindCompanyFile(GetParam().file) != nullptr) model_.records = before_units_.back();
    }
    before_units_.pop_back();
    if (before_units_.empty()) store_->BeforeKeyWait();
  }

  std::mt19937 random_{GetParam().seed};
  TestCompany company_;
  std::unique_ptr<RecordStore> store_ = OpenRecordStore(company_.Path(), company_.Path());
  const CatalogEntry& entry_ = *FindCompanyFile(GetParam().entry);
  StoreFile file_{*store_, GetParam().file, entry_};
  Model model_{entry_};
  std::vector<Model::Records> before_units_;
  FileOperation onward_ = OpGetNext;
};

TEST_P(RecordModel, RandomOperationsGiveTheModelsResults) {
  for (int step = 0; step < 6000; ++step) {
    ASSERT_NO_FATAL_FAILURE(Below(40) == 0 ? BeginOrEndUnit() : RandomOperation())
        << "step " << step;
  }
  EXPECT_GT(model_.records.size(), 15) << "too few for a walk to read ahead";
}

INSTANTIATE_TEST_SUITE_P(Files, RecordModel,
                         testing::Values(ModelCase{"CBMAST", "CBMAST", 1},
                                         ModelCase{"CBGLDET", "CBGLDET", 2},
                                         ModelCase{"CBDETTST", "CBGLDET", 3}));

}  // namespace
}  // namespace checkbook
