#pragma once

#include <string_view>
#include <vector>

#include "files/data_files.h"

namespace checkbook {

// The lines of an entry, the bank's own first.
using EntryLines = std::vector<GlDistributionRecord>;

inline constexpr std::string_view OwnLineNumber = "000";

// A transfer brings money in, like a deposit.
std::string_view EntryClassOf(const CheckbookMasterRecord& entry);

// Gives a line the fields that it shares with its entry.
void CopyMasterKeyToDetail(const CheckbookMasterRecord& entry, GlDistributionRecord& line);

// Entries in the company's files: a master record in CBMAST and its lines in CBGLDET. Every routine
// is about the entry in the master buffer, and every write is all or nothing.
//
// Only unposted lines belong to an entry. Posted ones with the same key are those of an earlier
// item, since reconciled, that had its number.
class MiscEntryStore {
 public:
  explicit MiscEntryStore(DataFiles& files) : files_{files}, entry_{files.master.Record()} {}

  // Whether an item has this one's account, class and number. The buffer stays as it is.
  bool AlreadyExists();

  // Whether an item of this one's account, of either class, has its number. Likewise.
  bool NumberIsHeld();

  EntryLines ReadLines();

  // Adds the entry, and keeps `issued_number`, unless it is empty, as the account's last. Adds
  // nothing to an account that is no longer there.
  Status StoreMiscEntry(const EntryLines& lines, std::string_view issued_number);

  // These two return the status of the master, which must be the current record. A line that
  // cannot be written raises ErrorRecordWrite, one that cannot be deleted ErrorDetailDelete.
  Status RewriteEntry(const EntryLines& lines);
  Status DeleteEntry();

 private:
  Status CallEntryMasterFile(FileOperation operation);
  Status StoreDistributionLines(const EntryLines& lines);
  void DeleteDistributionLines();

  Runtime& GetRuntime() const { return files_.gateway.Run().runtime; }

  DataFiles& files_;
  CheckbookMasterRecord& entry_;
};

}  // namespace checkbook
