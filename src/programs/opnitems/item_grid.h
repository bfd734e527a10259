#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/row_window.h"
#include "files/data_files.h"

namespace checkbook {

// A check when it has a check number, otherwise a deposit.
struct ItemRow : FixedRecord<44> {
  RECORD_FIELD(Date, 1, 6);  // MMDDYY
  RECORD_FIELD(Month, 1, 2);
  RECORD_FIELD(Day, 3, 2);
  RECORD_FIELD(Year, 5, 2);
  RECORD_FIELD(CheckNumber, 7, 7);
  RECORD_FIELD(CheckAmount, 14, 12);
  RECORD_FIELD(DepositNumber, 26, 7);
  RECORD_FIELD(DepositAmount, 33, 12);

  bool IsCheck() const { return !IsBlank(CheckNumber()); }
  bool HoldsItem() const { return IsCheck() || !IsBlank(DepositNumber()); }

  DebitAndCredit Amounts() const {
    return {Money::Parse(DepositAmount()), Money::Parse(CheckAmount())};
  }
};

using BeginningItems = std::vector<ItemWorkRecord>;

// The account's other open items. They are never shown, but their numbers are taken.
using LaterItems = std::vector<CheckbookMasterRecord>;

inline constexpr std::string_view BeginningItemType = "B";

// The items of the run: eleven rows over the item work file. Failures of that file raise
// ErrorWorkFile, ErrorItemReread or ErrorRecordWrite.
class ItemGrid final : public RowWindow<ItemRow> {
 public:
  ItemGrid(Form& form, DataFiles& files);

  // Every one of them that has an amount, into the empty work file.
  void LoadBeginningItems(const std::vector<CheckbookMasterRecord>& items);

  // The checks less the deposits.
  Money UnreconciledTotal() const;

  // One for each line, erased and unfinished ones too. An item that has been in view is of the
  // BeginningItemType; any other is as it was read.
  BeginningItems AllItems();

 private:
  ItemRow ReadLine(int line) override;
  void WriteLine(int line, const ItemRow& row, bool is_new) override;
  void SeekItem(int line, ErrorNumber error);

  DataFiles& files_;
  ItemWorkRecord& work_;
};

}  // namespace checkbook
