#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "picklist/pick_list.h"

namespace checkbook {

// As much of the work file as the pick list is given at one time. A "More ..." line at its end
// leads to the next page, and one at its top back to the first.
struct ReconcilePage {
  void Add(const ItemWorkRecord& item);
  void AddMoreLine();

  int PickCount() const { return static_cast<int>(lines.size()); }

  // The ItemNumber behind a line, which counts from 1.
  std::string_view KeyOf(int line) const { return ItemKeys.at(static_cast<std::size_t>(line - 1)); }
  bool IsMoreLine(int line) const { return IsBlank(KeyOf(line)); }

  PickItems lines;
  std::vector<std::string> ItemKeys;
};

// What became of a save of the marks.
enum class SaveOutcome : std::uint8_t {
  Saved,            // CBMAST holds what the list shows
  SavedWithOthers,  // and what other stations have done to the items since they were collected
  AccountGone,      // nothing was saved
  StatementClosed,  // nothing was saved: the list is of a statement that has been closed since
};

// The items that are offered for clearing, and their marks. They live in the item work file, and
// nothing reaches CBMAST before StoreMarks. Failures are RunTimeErrors.
class ReconcileItems {
 public:
  explicit ReconcileItems(DataFiles& files) : files_{files} {}

  // Copies the account's posted items, up to the date, into the empty work file, and forgets what
  // was collected before. False when there are more than its five-digit ItemNumber can count.
  bool Collect(std::string_view account, std::string_view NewStatementDate);

  ReconcilePage FirstPage();
  ReconcilePage PageAfter(std::string_view item_number);

  void ToggleClearedItem(std::string_view item_number, bool cleared);
  void MarkAllItems(bool cleared);

  // Gives CBMAST the marks that were changed here since the items were collected: all of them, or
  // none. The others stay as they are stored, since another station may have changed them since.
  // Nothing is saved once the account is gone, or once the statement of `LastStatementDate`, which
  // the list completes, has been closed: its marks would go into the next statement.
  SaveOutcome StoreMarks(std::string_view LastStatementDate);

  // What the marked items take out of the bank account: withdrawals less deposits.
  Money ClearedTotal() const { return cleared_total_; }

 private:
  bool Qualifies(const OpenItemRecord& item) const;
  bool WasCollectedCleared(const ItemWorkRecord& item) const;
  std::string ListedMarks();
  std::string StoredMarks();

  void FillPage(ReconcilePage& page, FileOperation first_read);
  void RewriteMark(bool cleared);
  void Read(std::string_view item_number);

  DataFiles& files_;
  std::string account_;
  std::string statement_date_;
  FileStamp collected_stamp_;    // of CBMAST, as the collection began
  std::string collected_marks_;  // "Y" or "N" for each item, as CBMAST held it at the collection
  Money cleared_total_;
};

}  // namespace checkbook
