/*
 * Keeps the lines of one entry in a work file and moves them between that file, the rows of the
 * window and the form. ReadLine and WriteLine serve the base class and find an existing line by
 * its number. The bank's own line is number 0 and lives in the form, not in the work file, so
 * EntryTotals and AllLines add it separately. The work file must have been created before lines
 * are read or written.
 */
#include "programs/dwentry/distribution_window.h"

#include "programs/dwentry/misc_entry_form.h"

namespace checkbook {
namespace {

constexpr int LastLine = 999;

std::string FormatDetailLineNumber(int line) { return ZeroFilled(line, 3); }

DistributionRow RowOf(const GlDistributionRecord& line) {
  DistributionRow row;
  row.Account() = line.DistributionAccount();
  row.Debit() = line.DebitAmount();
  row.Credit() = line.CreditAmount();
  row.Description() = line.Description();
  return row;
}

GlDistributionRecord LineOf(const CheckbookMasterRecord& entry, int number,
                            const DistributionRow& row) {
  GlDistributionRecord line;
  // The master's key ties the line to its entry; the line number set below tells it from the
  // others.
  CopyMasterKeyToDetail(entry, line);
  line.DistributionAccount() = row.Account();
  line.DebitAmount() = row.Debit();
  line.CreditAmount() = row.Credit();
  line.Description() = row.Description();
  line.LineNumber() = FormatDetailLineNumber(number);
  return line;
}

DistributionRow OwnRow(const Form& form) {
  DistributionRow row;
  row.Account() = form.FieldValue(LineOneAccount);
  row.Debit() = form.FieldValue(LineOneDebit);
  row.Credit() = form.FieldValue(LineOneCredit);
  row.Description() = form.FieldValue(LineOneDescription);
  return row;
}

}  // namespace

DistributionWindow::DistributionWindow(Form& form, DataFiles& files)
    : RowWindow{form, DistributionShape, LastLine},
      files_{files},
      entry_{files.master.Record()},
      work_{files.distribution_work.Record()} {}

void DistributionWindow::CreateDistributionWorkFile() {
  files_.CreateFile(files_.distribution_work, files_.distribution_work.DictionaryName());
}

void DistributionWindow::MiscEntryClearWindow() {
  CreateDistributionWorkFile();
  Reset();
  // LineOneAccount is left alone, since that field is laid over the master record.
  for (const int field : {LineOneDebit, LineOneCredit, LineOneDescription}) {
    form_.FieldValue(field) = "";
  }
}

int DistributionWindow::CopyLineToWorkFile(const GlDistributionRecord& stored) {
  if (stored.LineNumber() == OwnLineNumber) {
    // The stored account and amounts are not taken over: they follow from the master, the amounts
    // through SetLineOneAmount.
    form_.FieldValue(LineOneDescription) = stored.Description();
    return 0;
  }
  const DistributionRow row = RowOf(stored);
  const int line = AppendLine(row);
  WriteLine(line, row, true);
  return line;
}

void DistributionWindow::SetLineOneAmount() {
  const bool money_out = entry_.EntryType() == "W";
  form_.FieldValue(LineOneDebit) = money_out ? "" : entry_.Amount();
  form_.FieldValue(LineOneCredit) = money_out ? entry_.Amount() : "";
}

DebitAndCredit DistributionWindow::EntryTotals() const {
  DebitAndCredit totals = Totals();
  totals += OwnRow(form_).Amounts();
  return totals;
}

EntryLines DistributionWindow::AllLines() {
  // The visible rows are written out first, because the lines are then read from the work file.
  WriteWindowLines();
  EntryLines lines{LineOf(entry_, 0, OwnRow(form_))};
  ForEachRecord(files_.distribution_work,
                [&lines](const GlDistributionRecord& line) { lines.push_back(line); });
  return lines;
}

DistributionRow DistributionWindow::ReadLine(int line) {
  SeekLine(line);
  return RowOf(work_);
}

void DistributionWindow::WriteLine(int line, const DistributionRow& row, bool is_new) {
  // An existing line is read before the buffer is filled. In the other order, the read would
  // overwrite the new contents.
  if (!is_new) SeekLine(line);
  work_ = LineOf(entry_, line, row);
  RequireWritten(files_.CallDistributionWorkFile(is_new ? OpInsert : OpUpdate));
}

void DistributionWindow::SeekLine(int line) {
  work_.LineNumber() = FormatDetailLineNumber(line);
  if (files_.CallDistributionWorkFile(OpGetEqual) != StatusOk) throw RunTimeError{ErrorWorkFile};
}

}  // namespace checkbook
