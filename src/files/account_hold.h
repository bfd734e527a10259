#pragma once

#include <cstdint>
#include <string_view>

#include "files/checkbook_records.h"

// What keeps a bank account on file: work that its removal would lose. An item that is not posted
// yet, or a line of the account's own that a posting left half way, would never reach the history
// or the general ledger; and the posting of a transfer that names the account files the other
// side in it. Whoever removes accounts asks this of their items and of every line.

namespace checkbook {

enum class AccountHold : std::uint8_t {
  None,
  UnpostedItem,     // an item or a line of the account's own
  NamedByTransfer,  // an unposted transfer of another account names it
};

inline AccountHold HoldOn(std::string_view account, const CheckbookMasterRecord& item) {
  return item.BankGlAccount() == account && !item.IsPosted() ? AccountHold::UnpostedItem
                                                             : AccountHold::None;
}

inline AccountHold HoldOn(std::string_view account, const GlDistributionRecord& line) {
  if (line.IsPosted()) return AccountHold::None;
  if (line.BankGlAccount() == account) return AccountHold::UnpostedItem;
  if (line.NamesOtherBank() && line.DistributionAccount() == account) {
    return AccountHold::NamedByTransfer;
  }
  return AccountHold::None;
}

}  // namespace checkbook
