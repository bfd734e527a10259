/*
 * Looks up, stores, rewrites and deletes an entry through the shared master buffer, which the
 * caller fills first. The writing routines open a unit of work, write the master before the lines,
 * and commit last, so leaving early by a status or an error keeps none of it. The lines take their
 * key from the master buffer, so that must still hold the entry when they are written.
 */
#include "programs/dwentry/misc_entry_store.h"

#include "files/entry_lines.h"
#include "files/transaction_number.h"
#include "files/unit_of_work.h"

namespace checkbook {

std::string_view EntryClassOf(const CheckbookMasterRecord& entry) {
  return entry.EntryType() == "T" ? "D" : entry.EntryType();
}

void CopyMasterKeyToDetail(const CheckbookMasterRecord& entry, GlDistributionRecord& line) {
  line.Identity() = entry.Identity();
  line.EntryClass() = EntryClassOf(entry);
  line.AccountingPeriod() = entry.AccountingPeriod();
  line.TransactionDate() = entry.TransactionDate();
}

bool MiscEntryStore::AlreadyExists() {
  // A successful read overwrites the buffer, so the typed entry is put back afterwards. A transfer
  // is looked up under class D and so collides with a deposit of the same number.
  const CheckbookMasterRecord typed = entry_;
  entry_.EntryClass() = EntryClassOf(typed);
  const bool exists = CallEntryMasterFile(OpGetEqual) == StatusOk;
  entry_ = typed;
  return exists;
}

bool MiscEntryStore::NumberIsHeld() {
  const CheckbookMasterRecord typed = entry_;
  bool held = false;
  for (const std::string_view entry_class : {"D", "W"}) {
    entry_.EntryClass() = entry_class;
    // Once the number is found under D, the W read is skipped.
    held = held || CallEntryMasterFile(OpGetEqual) == StatusOk;
    entry_ = typed;
  }
  return held;
}

EntryLines MiscEntryStore::ReadLines() {
  EntryLines lines;
  ForEachUnpostedLine(files_, entry_,
                      [&lines](const GlDistributionRecord& line) { lines.push_back(line); });
  return lines;
}

Status MiscEntryStore::StoreMiscEntry(const EntryLines& lines, std::string_view issued_number) {
  UnitOfWork unit{GetRuntime()};
  // It may have been deleted, with its items, while the entry was typed.
  if (const Status status = files_.ReadBankAccount(entry_.BankGlAccount()); status != StatusOk) {
    return status;
  }
  if (const Status status = CallEntryMasterFile(OpInsert); status != StatusOk) return status;
  if (const Status status = StoreDistributionLines(lines); status != StatusOk) return status;
  if (!issued_number.empty()) RecordIssuedNumber(files_, entry_.BankGlAccount(), issued_number);
  unit.Commit();
  return StatusOk;
}

Status MiscEntryStore::RewriteEntry(const EntryLines& lines) {
  if (entry_.IsPosted()) return StatusRecordChanged;
  UnitOfWork unit{GetRuntime()};
  if (const Status status = files_.CallMasterFile(OpUpdate); status != StatusOk) return status;
  // The old lines are deleted and the new set inserted, so lines may be added, dropped or
  // reordered without matching them up.
  DeleteDistributionLines();
  RequireWritten(StoreDistributionLines(lines));
  unit.Commit();
  return StatusOk;
}

Status MiscEntryStore::DeleteEntry() {
  UnitOfWork unit{GetRuntime()};
  // A master that cannot be deleted returns here, before its lines are touched.
  if (const Status status = files_.CallMasterFile(OpDelete); status != StatusOk) return status;
  DeleteDistributionLines();
  unit.Commit();
  return StatusOk;
}

Status MiscEntryStore::CallEntryMasterFile(FileOperation operation) {
  // Only an insert sets the class; lookups use the class that their caller put in the buffer.
  if (operation == OpInsert) {
    entry_.EntryClass() = EntryClassOf(entry_);
    entry_.BalanceUpdatedFlag() = "N";
  }
  return files_.CallMasterFile(operation);
}

Status MiscEntryStore::StoreDistributionLines(const EntryLines& lines) {
  GlDistributionRecord& stored = files_.distribution.Record();
  for (const GlDistributionRecord& line : lines) {
    stored = line;
    // Comes after the copy, so that the entry's present key, period and date replace those the
    // line was gathered with.
    CopyMasterKeyToDetail(entry_, stored);
    stored.GlPostedFlag() = "N";
    const Status status = files_.CallDistributionFileByEntryKey(OpInsert);
    if (status != StatusOk) return status;
  }
  return StatusOk;
}

void MiscEntryStore::DeleteDistributionLines() {
  ForEachUnpostedLine(files_, entry_, [this](const GlDistributionRecord&) {
    RequireWritten(files_.CallDistributionFileByEntryKey(OpDelete), ErrorDetailDelete);
  });
}

}  // namespace checkbook
