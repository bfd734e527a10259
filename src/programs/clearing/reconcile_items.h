#pragma once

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

// The items that are offered for clearing, and their marks. They live in the item work file, and
// nothing reaches CBMAST before StoreMarks. Failures are RunTimeErrors.
class ReconcileItems {
 public:
  explicit ReconcileItems(DataFiles& files) : files_{files} {}

  // Copies the account's posted items, up to the date, into the empty work file. False when
  // there are more than its five-digit ItemNumber can count.
  bool Collect(std::string_view account, std::string_view NewStatementDate);

  ReconcilePage FirstPage();
  ReconcilePage PageAfter(std::string_view item_number);

  void ToggleClearedItem(std::string_view item_number, bool cleared);
  void MarkAllItems(bool cleared);

  // Gives every item that is still in CBMAST its mark: all of them, or none.
  void StoreMarks();

  // What the marked items take out of the bank account: withdrawals less deposits.
  Money ClearedTotal() const { return cleared_total_; }

 private:
  void FillPage(ReconcilePage& page, FileOperation first_read);
  void RewriteMark(bool cleared);
  void Read(std::string_view item_number);

  DataFiles& files_;
  Money cleared_total_;
};

}  // namespace checkbook
