#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "suite/records/file_layout.h"
#include "suite/records/sqlite.h"

namespace checkbook {

struct StoredRecord {
  std::string image;
  std::int64_t position = 0;
  std::int64_t serial = 0;    // counts the file's inserts, so no other record ever has it
  std::int64_t revision = 0;  // counts the record's updates
};

enum class ScanOrder : std::uint8_t { Ascending, Descending };

// The records of one keyed file, in one SQLite database. The caller provides the transaction
// around a write, and gives it up when the write raises an error.
class RecordTable {
 public:
  // Makes the tables in the connection's main database, which is empty.
  static void Create(SqlConnection& connection, const FileLayout& layout);

  // Makes reads by the further keys quick; they are right without it too. A work file goes without
  // until it becomes a company file, since sorting once is far cheaper than inserting in no order.
  static void IndexFurtherKeys(SqlConnection& connection, const FileLayout& layout);

  // Raises ErrorFileDamaged unless the database `schema`, at `path`, is whole and was made with
  // this layout. In a file whose records begin with their bank account, `account_length` is its
  // width, and the table keeps a stamp for each account.
  RecordTable(SqlConnection& connection, std::string schema, const std::string& path,
              FileLayout layout, std::size_t account_length = 0);

  const FileLayout& Layout() const { return layout_; }

  // What orders the records: the key and, unless that is unique, the serial.
  std::string SortKeyOf(std::size_t key, const StoredRecord& record) const;

  // Visits the records from the sort key `bound` up, or those below it down, until the visitor
  // returns false.
  void Scan(std::size_t key, ScanOrder order, std::string_view bound,
            const std::function<bool(StoredRecord&&)>& visit);

  // Each writes nothing unless it returns StatusOk. Insert and Update complete `record`.
  Status Insert(StoredRecord& record);
  Status Update(const StoredRecord& old, StoredRecord& record);
  Status Delete(const StoredRecord& old);
  void DeleteAll();

  FileStamp Stamp();

  // Of the records of one bank account: another stamp once any of them is written. Of the whole
  // file in a file that is not kept by account, and in one made before accounts had stamps, until
  // its first write gives it theirs.
  FileStamp StampOfAccount(std::string_view account);

  // The serial of the last record that was inserted, even if it is gone: one inserted later has a
  // higher one.
  std::int64_t NewestSerial();

  // What was read from the table holds for as long as this number stays the same. Each write
  // adds 1.
  std::uint64_t Version() const { return version_; }

  // To be called when a transaction begins or is rolled back, and when time has passed.
  void Invalidate();

 private:
  SqlStatement Sql(std::string_view text) const;  // an "@" stands for the schema
  bool Rewrite(const StoredRecord& old, const StoredRecord& record);
  void RunWithKeys(SqlStatement& statement, const StoredRecord& record);
  void NoteWrite(std::string_view image, std::string_view other_image = {});
  bool HasAccountStamps();
  void RequireAccountStamps();
  void RestampAccount(std::string_view image);

  SqlConnection& connection_;
  std::string schema_;
  FileLayout layout_;
  std::uint64_t version_ = 0;
  bool restamped_ = false;  // in this transaction, and since the stamp was last read

  std::size_t account_length_;
  bool has_account_stamps_ = false;                        // until the table is next invalidated
  std::set<std::string, std::less<>> restamped_accounts_;  // as restamped_, for each account

  std::vector<SqlStatement> ascending_;  // for each key
  std::vector<SqlStatement> descending_;
  SqlStatement next_numbers_, insert_, count_insert_, take_position_;
  SqlStatement update_image_, update_keys_, unchanged_;
  SqlStatement delete_, free_position_;
  SqlStatement stamp_, restamp_, newest_serial_;
  SqlStatement find_account_stamps_, account_stamp_, restamp_account_;
};

}  // namespace checkbook
