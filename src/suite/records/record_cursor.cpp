/*
 * Walks and changes the records of one keyed file, reading ahead in batches. Reads end in
 * ReadBatch or MoveTo, which set both current_, the record that Update and Delete work on, and
 * place_, the point from which ReadOnward goes on. The two part when a record is changed or
 * deleted: place_ keeps the old keys, so the walk continues from where the record was. The batch
 * is used only while its version matches the table's.
 */
#include "suite/records/record_cursor.h"

#include <algorithm>

namespace checkbook {
namespace {

// Many walks cover only the few lines of one entry, so batches start small and grow.
constexpr std::size_t FirstBatchSize = 4;
constexpr std::size_t LargestBatchSize = 256;

}  // namespace

bool RecordCursor::ReadFirst(std::size_t key, ScanOrder order) {
  if (order == ScanOrder::Ascending) return ReadFrom(key, "");
  const RecordTable& table = file_->Table();
  // No record sorts above this one. The added '\0' lifts the bound just past it, because a
  // descending scan leaves out the bound itself.
  const StoredRecord highest{.image = std::string(table.Layout().RecordLength(), '\xFF'),
                             .serial = -1};  // every bit set
  return ReadBatch(key, order, table.SortKeyOf(key, highest) + '\0', FirstBatchSize);
}

bool RecordCursor::ReadFrom(std::size_t key, std::string_view key_value) {
  return ReadBatch(key, ScanOrder::Ascending, key_value, FirstBatchSize);
}

bool RecordCursor::ReadOnward(std::size_t key, ScanOrder order) {
  if (!place_) return false;
  const RecordTable& table = file_->Table();
  // Another key, a turn of direction or a write that the batch has not kept step with makes the
  // records ahead useless. They are then read again from place_.
  const bool walking =
      ahead_.key == key && ahead_.order == order && ahead_.version == table.Version();
  if (walking && !ahead_.records.empty()) {
    TakeFromReadAhead();
    return true;
  }
  std::string bound = table.SortKeyOf(key, *place_);
  if (order == ScanOrder::Ascending) bound += '\0';  // the least that sorts after it
  // An unbroken walk reads 4, 8, 16 and so on up to 256 records. After MoveTo the size is 0, which
  // the clamp brings back to 4.
  const std::size_t grown = std::clamp(2 * ahead_.batch_size, FirstBatchSize, LargestBatchSize);
  return ReadBatch(key, order, bound, walking ? grown : FirstBatchSize);
}

bool RecordCursor::ReadEqual(std::size_t key, std::string_view key_value,
                             std::optional<std::int64_t> position) {
  RecordTable& table = file_->Table();
  if (table.Layout().IsUnique(key)) position.reset();
  bool found = false;
  table.Scan(key, ScanOrder::Ascending, key_value, [&](StoredRecord&& record) {
    // Equal keys lie together at the start of the scan, so the first different one ends it. With a
    // position given, the scan passes over equal keys until it meets that record; if it never
    // does, the cursor stays where it was.
    if (table.Layout().KeyOf(key, record.image) != key_value) return false;
    found = !position || record.position == *position;
    if (found) MoveTo(std::move(record));
    return !found;
  });
  return found;
}

Status RecordCursor::Insert(std::string_view image) {
  StoredRecord record{std::string{image}};
  const Status status = file_->Write([&] { return file_->Table().Insert(record); });
  if (status == StatusOk) MoveTo(std::move(record));
  return status;
}

// Rewriting or deleting the current record leaves those ahead as they are, unless it moves among
// them. They then keep step with the table's version, which one write raises by one, and so a walk
// that changes every record still reads in batches.
Status RecordCursor::Update(std::string_view image) {
  if (!current_) return StatusNoRecord;
  StoredRecord record{std::string{image}};
  const Status status = file_->Write([&] { return file_->Table().Update(*current_, record); });
  if (status != StatusOk) return status;
  // Adding one, rather than copying the table's version, keeps other writes visible. If one has
  // already taken the table from 7 to 8, this write makes it 9 and the batch 8, so the batch is
  // dropped.
  if (!LiesInReadAhead(record)) ++ahead_.version;
  current_ = std::move(record);
  return StatusOk;
}

Status RecordCursor::Delete() {
  if (!current_) return StatusNoRecord;
  const Status status = file_->Write([&] { return file_->Table().Delete(*current_); });
  if (status != StatusOk) return status;
  ++ahead_.version;
  // place_ stays, so ReadOnward still finds the neighbour of the deleted record.
  current_.reset();
  return StatusOk;
}

void RecordCursor::DeleteAll() {
  file_->Write([&] {
    file_->Table().DeleteAll();
    return StatusOk;
  });
  current_.reset();
  place_.reset();
}

bool RecordCursor::ReadBatch(std::size_t key, ScanOrder order, std::string_view bound,
                             std::size_t batch_size) {
  RecordTable& table = file_->Table();
  std::deque<StoredRecord> records;
  table.Scan(key, order, bound, [&](StoredRecord&& record) {
    records.push_back(std::move(record));
    return records.size() < batch_size;
  });
  // At the end of the file nothing is touched, and the cursor stays on its last record.
  if (records.empty()) return false;
  ahead_ = {std::move(records), key, order, table.Version(), batch_size};
  TakeFromReadAhead();
  return true;
}

void RecordCursor::TakeFromReadAhead() {
  // Copied before the move below empties the record.
  place_ = ahead_.records.front();
  current_ = std::move(ahead_.records.front());
  ahead_.records.pop_front();
}

void RecordCursor::MoveTo(StoredRecord record) {
  place_ = record;
  current_ = std::move(record);
  ahead_.records.clear();
  ahead_.batch_size = 0;
}

bool RecordCursor::LiesInReadAhead(const StoredRecord& record) {
  const RecordTable& table = file_->Table();
  if (ahead_.records.empty() || table.Layout().HaveSameKeys(record.image, place_->image)) {
    return false;
  }
  const std::string moved = table.SortKeyOf(ahead_.key, record);
  const std::string near = table.SortKeyOf(ahead_.key, *place_);
  const std::string far = table.SortKeyOf(ahead_.key, ahead_.records.back());
  // Near is the greater of the two in a descending walk. A record that moved beyond far needs no
  // new reading, since a later batch will come to it.
  return std::min(near, far) < moved && moved < std::max(near, far);
}

}  // namespace checkbook
