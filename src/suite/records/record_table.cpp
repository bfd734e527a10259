#include "suite/records/record_table.h"

#include <sys/stat.h>

#include <utility>

#include "frame/text.h"

namespace checkbook {
namespace {

constexpr std::int64_t PageBytes = 4096;
constexpr std::int64_t CachePages = 1200;  // for each file; a posting fills three or four caches
constexpr int SerialBytes = 6;             // in a sort key, the high one first

// Finds a record only if it is still as it was read. The image is compared too, because a
// revision that was rolled back is given out again.
constexpr std::string_view AsRead =
    " WHERE key0 = ?1 AND serial = ?2 AND revision = ?3 AND image = ?4";

// The statements that write keys take the new image as ?5, and the sort keys from here on.
constexpr int FirstKeyValue = 6;

// The stamps of a file's bank accounts. The row of no account stands for every account without a
// row of its own, so that emptying the file needs to renew that row alone.
constexpr std::string_view AccountStampsSql =
    "CREATE TABLE IF NOT EXISTS @.accounts (account BLOB PRIMARY KEY, stamp BLOB) WITHOUT ROWID;"
    "INSERT OR IGNORE INTO @.accounts VALUES (X'', randomblob(16))";

std::string KeyColumn(std::size_t key) { return "key" + std::to_string(key); }

std::string InSchema(std::string_view sql, std::string_view schema) {
  std::string text;
  for (const char character : sql) character == '@' ? text += schema : text += character;
  return text;
}

// One piece of SQL for each key, made from its column and its value.
template <typename Piece>
std::string ForEachKey(const FileLayout& layout, Piece piece) {
  std::string sql;
  for (std::size_t key = 0; key < layout.KeyCount(); ++key) {
    sql += piece(KeyColumn(key), "?" + std::to_string(FirstKeyValue + key));
  }
  return sql;
}

std::string InsertSql(const FileLayout& layout) {
  return Join("INSERT OR IGNORE INTO @.records VALUES (",
              ForEachKey(layout, [](auto, auto value) { return value + ", "; }), "?1, ?2, 0, ?5)");
}

std::string UpdateKeysSql(const FileLayout& layout) {
  const auto assignment = [](auto column, auto value) { return Join(", ", column, " = ", value); };
  return Join("UPDATE OR IGNORE @.records SET image = ?5, revision = ?3 + 1",
              ForEachKey(layout, assignment), AsRead);
}

// SQLite notices whole pages that are missing, but reads the lost end of the last one as zeros.
bool EndsWithAWholePage(const std::string& path) {
  struct stat facts {};
  return stat(path.c_str(), &facts) == 0 && facts.st_size % PageBytes == 0;
}

}  // namespace

// The records lie in the order of key 0, which most walks follow.
void RecordTable::Create(SqlConnection& connection, const FileLayout& layout) {
  connection.Execute(Join(
      "PRAGMA page_size = ", FormatNumber(PageBytes), "; BEGIN; CREATE TABLE records (",
      ForEachKey(layout, [](auto column, auto) { return column + " BLOB, "; }),
      "position INTEGER, serial INTEGER, revision INTEGER, image BLOB, PRIMARY KEY (key0))"
      "  WITHOUT ROWID;"
      "CREATE TABLE free_positions (position INTEGER PRIMARY KEY);"
      "CREATE TABLE file (last_position INTEGER, last_serial INTEGER, stamp BLOB, layout BLOB)"));
  SqlStatement{connection, "INSERT INTO file VALUES (0, 0, randomblob(16), ?1)"}.Run(
      layout.Bytes());
  connection.Execute(InSchema(AccountStampsSql, "main"));
  connection.Execute("COMMIT");
}

void RecordTable::IndexFurtherKeys(SqlConnection& connection, const FileLayout& layout) {
  connection.Execute("PRAGMA temp_store = FILE");  // or the sort would grow in memory
  for (std::size_t key = 1; key < layout.KeyCount(); ++key) {
    const std::string column = KeyColumn(key);
    connection.Execute(
        Join("CREATE INDEX IF NOT EXISTS by_", column, " ON records (", column, ")"));
  }
}

RecordTable::RecordTable(SqlConnection& connection, std::string schema, const std::string& path,
                         FileLayout layout, std::size_t account_length)
    : connection_{connection},
      schema_{std::move(schema)},
      layout_{std::move(layout)},
      account_length_{account_length},
      next_numbers_{Sql("SELECT last_serial + 1, last_position + 1,"
                        " (SELECT min(position) FROM @.free_positions) FROM @.file")},
      insert_{Sql(InsertSql(layout_))},
      count_insert_{Sql("UPDATE @.file SET last_position = max(last_position, ?1),"
                        " last_serial = ?2 WHERE rowid = 1")},
      take_position_{Sql("DELETE FROM @.free_positions WHERE position = ?1")},
      update_image_{Sql(Join("UPDATE @.records SET image = ?5, revision = ?3 + 1", AsRead))},
      update_keys_{Sql(UpdateKeysSql(layout_))},
      unchanged_{Sql(Join("SELECT 1 FROM @.records", AsRead))},
      delete_{Sql(Join("DELETE FROM @.records", AsRead))},
      free_position_{Sql("INSERT INTO @.free_positions VALUES (?1)")},
      stamp_{Sql("SELECT stamp, layout FROM @.file")},
      restamp_{Sql("UPDATE @.file SET stamp = randomblob(16)")},
      newest_serial_{Sql("SELECT last_serial FROM @.file")},
      find_account_stamps_{Sql("SELECT 1 FROM @.sqlite_master WHERE name = 'accounts'")},
      account_stamp_{Sql("SELECT (SELECT stamp FROM @.accounts WHERE account = X''),"
                         " (SELECT stamp FROM @.accounts WHERE account = ?1)")},
      restamp_account_{Sql("INSERT OR REPLACE INTO @.accounts VALUES (?1, randomblob(16))")} {
  for (std::size_t key = 0; key < layout_.KeyCount(); ++key) {
    const std::string column = KeyColumn(key);
    const std::string select =
        "SELECT image, position, serial, revision FROM @.records WHERE " + column;
    ascending_.push_back(Sql(Join(select, " >= ?1 ORDER BY ", column)));
    descending_.push_back(Sql(Join(select, " < ?1 ORDER BY ", column, " DESC")));
  }
  Sql("PRAGMA @.cache_size = " + FormatNumber(CachePages)).Run();

  auto file = stamp_.Query();  // keeps writers out while the size is looked at
  if (!file.Next() || file.Bytes(1) != layout_.Bytes() || !EndsWithAWholePage(path)) {
    throw RunTimeError{ErrorFileDamaged};
  }
}

std::string RecordTable::SortKeyOf(std::size_t key, const StoredRecord& record) const {
  std::string value = layout_.KeyOf(key, record.image);
  if (layout_.IsUnique(key)) return value;
  for (int byte = SerialBytes - 1; byte >= 0; --byte) {
    value += static_cast<char>(record.serial >> 8 * byte);
  }
  return value;
}

void RecordTable::Scan(std::size_t key, ScanOrder order, std::string_view bound,
                       const std::function<bool(StoredRecord&&)>& visit) {
  auto rows = (order == ScanOrder::Ascending ? ascending_ : descending_)[key].Query(bound);
  while (rows.Next()) {
    const std::string_view image = rows.Bytes(0);
    if (image.size() != layout_.RecordLength()) throw RunTimeError{ErrorFileDamaged};
    if (!visit({std::string{image}, rows.Integer(1), rows.Integer(2), rows.Integer(3)})) return;
  }
}

Status RecordTable::Insert(StoredRecord& record) {
  std::int64_t freed_position = 0;
  {
    auto numbers = next_numbers_.Query();
    if (!numbers.Next()) throw RunTimeError{ErrorFileDamaged};
    freed_position = numbers.Integer(2);
    record.serial = numbers.Integer(0);
    record.position = freed_position > 0 ? freed_position : numbers.Integer(1);
    record.revision = 0;
  }
  insert_.BindFirst(record.position, record.serial);
  RunWithKeys(insert_, record);
  if (!insert_.ChangedARow()) return StatusDuplicateKey;

  count_insert_.Run(record.position, record.serial);
  if (freed_position > 0) take_position_.Run(freed_position);
  NoteWrite(record.image);
  return StatusOk;
}

Status RecordTable::Update(const StoredRecord& old, StoredRecord& record) {
  record.position = old.position;
  record.serial = old.serial;
  record.revision = old.revision + 1;
  if (Rewrite(old, record)) {
    NoteWrite(old.image, record.image);
    return StatusOk;
  }
  const std::string old_key = SortKeyOf(0, old);
  const bool as_read = unchanged_.Query(old_key, old.serial, old.revision, old.image).Next();
  return as_read ? StatusDuplicateKey : StatusRecordChanged;
}

Status RecordTable::Delete(const StoredRecord& old) {
  delete_.Run(SortKeyOf(0, old), old.serial, old.revision, old.image);
  if (!delete_.ChangedARow()) return StatusRecordChanged;
  free_position_.Run(old.position);
  NoteWrite(old.image);
  return StatusOk;
}

void RecordTable::DeleteAll() {
  Sql("DELETE FROM @.records").Run();
  Sql("DELETE FROM @.free_positions").Run();
  Sql("UPDATE @.file SET last_position = 0").Run();
  NoteWrite({});
  if (account_length_ == 0) return;
  RequireAccountStamps();
  Sql("DELETE FROM @.accounts").Run();
  Sql("INSERT INTO @.accounts VALUES (X'', randomblob(16))").Run();
  restamped_accounts_.clear();
}

FileStamp RecordTable::Stamp() {
  restamped_ = false;
  auto file = stamp_.Query();
  if (!file.Next()) throw RunTimeError{ErrorFileDamaged};
  return FileStamp{file.Bytes(0)};
}

FileStamp RecordTable::StampOfAccount(std::string_view account) {
  if (account_length_ == 0 || !HasAccountStamps()) return Stamp();
  restamped_accounts_.clear();
  auto stamps = account_stamp_.Query(account);
  if (!stamps.Next()) throw RunTimeError{ErrorFileDamaged};
  return Join("by account ", stamps.Bytes(0), stamps.Bytes(1));
}

std::int64_t RecordTable::NewestSerial() {
  auto file = newest_serial_.Query();
  if (!file.Next()) throw RunTimeError{ErrorFileDamaged};
  return file.Integer(0);
}

void RecordTable::Invalidate() {
  ++version_;
  restamped_ = false;
  restamped_accounts_.clear();
  // A rollback may have taken away the stamps that its transaction gave the file, even when they
  // were found again after a unit inside it was rolled back.
  has_account_stamps_ = false;
}

SqlStatement RecordTable::Sql(std::string_view text) const {
  return SqlStatement{connection_, InSchema(text, schema_)};
}

// Assigning a key its old value would still move the record in every index.
bool RecordTable::Rewrite(const StoredRecord& old, const StoredRecord& record) {
  const std::string old_key = SortKeyOf(0, old);
  if (layout_.HaveSameKeys(old.image, record.image)) {
    update_image_.Run(old_key, old.serial, old.revision, old.image, record.image);
    return update_image_.ChangedARow();
  }
  update_keys_.BindFirst(old_key, old.serial, old.revision, old.image);
  RunWithKeys(update_keys_, record);
  return update_keys_.ChangedARow();
}

void RecordTable::RunWithKeys(SqlStatement& statement, const StoredRecord& record) {
  statement.Bind(FirstKeyValue - 1, record.image);
  std::vector<std::string> sort_keys(layout_.KeyCount());
  for (std::size_t key = 0; key < sort_keys.size(); ++key) {
    sort_keys[key] = SortKeyOf(key, record);
    statement.Bind(FirstKeyValue + static_cast<int>(key), sort_keys[key]);
  }
  statement.Run();
}

// The stamp is random: a count could come round again, in the file that replaces this one.
void RecordTable::NoteWrite(std::string_view image, std::string_view other_image) {
  ++version_;
  if (!std::exchange(restamped_, true)) restamp_.Run();
  if (account_length_ == 0 || image.empty()) return;
  RestampAccount(image);
  if (!other_image.empty()) RestampAccount(other_image);
}

// Looked for again until found: another station may have given the file its stamps since.
bool RecordTable::HasAccountStamps() {
  if (!has_account_stamps_) has_account_stamps_ = find_account_stamps_.Query().Next();
  return has_account_stamps_;
}

void RecordTable::RestampAccount(std::string_view image) {
  const std::string_view account = image.substr(0, account_length_);
  if (restamped_accounts_.contains(account)) return;
  RequireAccountStamps();
  restamp_account_.Run(account);
  restamped_accounts_.emplace(account);
}

// Inside the write's transaction, where no other station writes, so that none can miss the stamps
// that a file gains here.
void RecordTable::RequireAccountStamps() {
  if (HasAccountStamps()) return;
  connection_.Execute(InSchema(AccountStampsSql, schema_));
  has_account_stamps_ = true;
}

}  // namespace checkbook
