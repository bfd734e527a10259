#pragma once

#include "files/data_files.h"

namespace checkbook {

// Visits an entry's lines in CBGLDET; the visitor may delete each. A number can be used again while
// the posted lines of its earlier item are still on file, so only unposted lines are the entry's.
template <typename Visit>
void ForEachUnpostedLine(DataFiles& files, const CheckbookMasterRecord& entry, Visit visit) {
  GlDistributionRecord& key = files.distribution.Record();
  key = {};
  key.Identity() = entry.Identity();
  const auto has_entry_key = [&entry](const GlDistributionRecord& line) {
    return line.BankGlAccount() == entry.BankGlAccount() &&
           line.EntryClass() == entry.EntryClass() &&
           line.TransactionNumber() == entry.TransactionNumber();
  };
  ForEachWhile(files.distribution, OpGetGreaterOrEqual, EntryKey, has_entry_key,
               [&visit](const GlDistributionRecord& line) {
                 if (!line.IsPosted()) visit(line);
               });
}

}  // namespace checkbook
