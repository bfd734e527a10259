#pragma once

#include <string_view>

namespace checkbook {

// The 7 characters that stand for an item's EntryType in lists and reports.
constexpr std::string_view TypeText(std::string_view entry_type) {
  switch (entry_type.front()) {
    case 'A': return "AR Dep ";
    case 'B': return "Begin  ";
    case 'C': return "Cancel ";
    case 'D': return "Deposit";
    case 'M': return "AP Man ";
    case 'R': return "AP Chk ";
    case 'T': return "Trans  ";
    case 'V': return "AP Void";
    case 'W': return "Withdr ";
    default: return "Unknown";
  }
}

// The same in the reports that precede a posting, which know no cancellations.
constexpr std::string_view UnpostedTypeText(std::string_view entry_type) {
  return entry_type == "C" ? "Unknown" : TypeText(entry_type);
}

}  // namespace checkbook
