#pragma once

#include "engine/row_window.h"
#include "files/data_files.h"
#include "programs/dwentry/misc_entry_store.h"

namespace checkbook {

struct DistributionRow : FixedRecord<56> {
  RECORD_FIELD(Account, 1, 7);
  RECORD_FIELD(Debit, 8, 12);
  RECORD_FIELD(Credit, 20, 12);
  RECORD_FIELD(Description, 32, 25);

  DebitAndCredit Amounts() const { return {Money::Parse(Debit()), Money::Parse(Credit())}; }
};

// The distribution of the entry on the screen: the bank's own line, which stays in place, and six
// rows over the lines in the work file. Failures of that file raise ErrorWorkFile or
// ErrorRecordWrite.
class DistributionWindow final : public RowWindow<DistributionRow> {
 public:
  DistributionWindow(Form& form, DataFiles& files);

  void CreateDistributionWorkFile();

  // No lines at all, and a fresh work file.
  void MiscEntryClearWindow();

  // Takes in the next stored line of a found entry. Returns its place, 0 for the bank's own.
  int CopyLineToWorkFile(const GlDistributionRecord& stored);

  // Puts the entry's amount on the bank's own line: a credit for a withdrawal, else a debit.
  void SetLineOneAmount();

  // Of the bank's own line and all others.
  DebitAndCredit EntryTotals() const;

  // The bank's own line, then every other one, with or without an amount.
  EntryLines AllLines();

 private:
  DistributionRow ReadLine(int line) override;
  void WriteLine(int line, const DistributionRow& row, bool is_new) override;
  void SeekLine(int line);

  DataFiles& files_;
  const CheckbookMasterRecord& entry_;
  GlDistributionRecord& work_;
};

}  // namespace checkbook
