#include "files/varied_number.h"

#include <algorithm>

namespace checkbook {
namespace {

constexpr int FirstVariation = 'A';
constexpr int LastVariation = 255;

int VariationOf(const CheckbookMasterRecord& item) {
  return static_cast<unsigned char>(item.TransactionNumber()[1]);
}

CheckbookMasterRecord Varied(CheckbookMasterRecord item, int variation) {
  item.TransactionNumber().Part(2, 1) = std::string(1, static_cast<char>(variation));
  return item;
}

// Whether the keys agree up to the character that is varied.
bool BeginAlike(const CheckbookMasterRecord& a, const CheckbookMasterRecord& b) {
  return a.BankGlAccount() == b.BankGlAccount() && a.EntryClass() == b.EntryClass() &&
         a.TransactionNumber().front() == b.TransactionNumber().front();
}

}  // namespace

void AddPostedItem(DataFiles& files, const CheckbookMasterRecord& item) {
  files.master.Record() = item;
  Status status = files.CallMasterFile(OpInsert);
  for (int variation = FirstVariation; status == StatusDuplicateKey; ++variation) {
    if (variation > LastVariation) throw RunTimeError{ErrorIllegalCall};
    files.master.Record() = Varied(item, variation);
    status = files.CallMasterFile(OpInsert);
  }
  RequireWritten(status);
  files.history.Record() = HistoryOf(files.master.Record());
  RequireWritten(files.CallHistoryFile(OpInsert));
}

std::vector<CheckbookMasterRecord> ItemsNumberedLike(DataFiles& files,
                                                     const CheckbookMasterRecord& item) {
  std::vector<CheckbookMasterRecord> items;
  CheckbookMasterRecord& stored = files.master.Record();
  stored = item;
  if (files.CallMasterFile(OpGetEqual) == StatusOk) items.push_back(stored);

  // Where numbers have a letter there anyway, RA00001 is no variation of a free RB00001.
  if (items.empty() && VariationOf(item) >= FirstVariation) return items;

  // A reconciliation removes items, so a free variation does not end the search. Each read tells
  // which variation is the next that can be in use, and as a rule the first says that none is.
  for (int variation = FirstVariation; variation <= LastVariation;) {
    const CheckbookMasterRecord wanted = Varied(item, variation);
    stored = wanted;
    if (files.CallMasterFile(OpGetGreaterOrEqual) != StatusOk || !BeginAlike(stored, item)) break;
    if (stored.TransactionNumber() == wanted.TransactionNumber()) items.push_back(stored);
    variation = std::max(variation + 1, VariationOf(stored));
  }
  return items;
}

}  // namespace checkbook
