#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/entry_lines.h"

namespace checkbook {

// Tells whether records are still as a step saw them: the same records, seen in the same order,
// give the same digest, and any other records almost certainly another. It guards against other
// stations' writes, not against anybody who makes records to match.
class RecordDigest {
 public:
  void Add(std::string_view image) {
    Fold(image.size());
    for (const char byte : image) Fold(static_cast<unsigned char>(byte));
    ++count_;
  }

  // For the hand-over block. Never empty, so that it tells a digest from none.
  std::string Text() const { return std::to_string(count_) + ':' + std::to_string(hash_); }

 private:
  // FNV-1a, over 64 bits.
  void Fold(std::uint64_t value) {
    hash_ ^= value;
    hash_ *= 0x100000001b3ULL;
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
  std::uint64_t count_ = 0;
};

// What a list of unposted entries shows, and a posting posts: each unposted item of the account up
// to the posting date, with its unposted lines.
inline bool IsToBeListed(const CheckbookMasterRecord& item, std::string_view posting_cutoff) {
  return !item.IsPosted() && item.TransactionDate() <= posting_cutoff;
}

// The items of a statement's reach, which a reconciliation's reports print and its close counts,
// removes or copies into history: those dated on or before it, by either date, and the cleared
// ones. An item dated after it and not cleared is outside.
inline bool IsOfStatement(const CheckbookMasterRecord& item, std::string_view statement_date) {
  return item.TransactionDate() <= statement_date || item.EffectiveDate() <= statement_date ||
         item.IsCleared();
}

// Of the account's items of the statement's reach, in the order of key 0.
inline std::string DigestOfStatementItems(DataFiles& files, std::string_view account,
                                          std::string_view statement_date) {
  RecordDigest digest;
  ForEachOfAccount(files.master, account, [&](const CheckbookMasterRecord& item) {
    if (IsOfStatement(item, statement_date)) digest.Add(item.Image());
  });
  return digest.Text();
}

}  // namespace checkbook
