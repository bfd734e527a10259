#pragma once

#include <cstdint>

#include "frame/record.h"
#include "runtime/screen.h"

namespace checkbook {

// Each colour pair's number is its position in the system record: foreground, then background.
enum ColourSet : std::uint8_t {
  FrameColours = 62,
  EmphasisColours = 64,
  NormalColours = 67,
  DataColours = 69,
  MessageColours = 71,
  HighlightColours = 73,
};

inline constexpr int MaxBankAccounts = 250;

// The suite's system record. Programs change only the option codes and the selection.
class SystemRecord : public FixedRecord<391> {
 public:
  // Positions whose character code is the value.
  enum Code : std::uint16_t {
    NetworkFlag = 1,  // 1 on a network
    BorderColour = 66,
    DateOrderFlag = 106,  // 0: the day is typed before the month
    LookupKey1 = 174,     // scan codes; 0 for no key
    HotKey1 = 175,
    HotKey2 = 176,
    LookupKey2 = 177,
    OptionsCode1 = 300,  // what KVOROPTS is to ask
    OptionsCode2 = 301,
  };

  RECORD_FIELD(CompanyCode, 2, 3);
  RECORD_FIELD(CompanyName, 5, 35);
  RECORD_FIELD(ReportHeading, 130, 30);
  RECORD_FIELD(SpecialKeys, 174, 4);
  RECORD_FIELD(ExpertFlag, 180, 1);  // "X" for an experienced user
  RECORD_FIELD(DisplayType, 181, 1);
  RECORD_FIELD(CheckbookInstalled, 378, 1);  // a digit; 0 leaves the checkbook files alone
  RECORD_FIELD(AccountMode, 379, 1);         // "I" in initial mode, else "X"
  RECORD_FIELD(BalancedFlag, 384, 1);        // "Y" when the items reconcile
  // The number of the account that was selected. Its position alone would, once the account is
  // deleted, select whichever account is given that position next.
  RECORD_FIELD(SelectedGlAccount, 385, 7);
  RECORD_FIELD(Selection, 379, 13);  // from AccountMode to the end

  std::uint8_t Get(Code code) const { return At(code); }
  void Set(Code code, std::uint8_t value) { Put(code, value); }

  Colours Get(ColourSet set) const { return {At(set), At(set + 1U)}; }
  void Set(ColourSet set, Colours colours) {
    Put(set, colours.foreground);
    Put(set + 1U, colours.background);
  }

  // The position of the selected account's record in CBCTRL; valid from 1 to MaxBankAccounts.
  int SelectedAccount() const { return At(SelectedAccountAt) | At(SelectedAccountAt + 1) << 8; }
  void SetSelectedAccount(std::int64_t position) {
    Put(SelectedAccountAt, static_cast<std::uint8_t>(position));
    Put(SelectedAccountAt + 1, static_cast<std::uint8_t>(position >> 8));
  }

  // Whether the account at this position, with this number, is the one that was selected.
  bool Selects(std::int64_t position, std::string_view account) const {
    return position >= 1 && position <= MaxBankAccounts && position == SelectedAccount() &&
           account == SelectedGlAccount();
  }
  void Deselect() {
    SetSelectedAccount(0);
    AccountMode() = "";
    SelectedGlAccount() = "";
  }

 private:
  static constexpr std::size_t SelectedAccountAt = 380;

  std::uint8_t At(std::size_t position) const {
    return static_cast<std::uint8_t>(Image()[position - 1]);
  }
  void Put(std::size_t position, std::uint8_t value) {
    Bytes()[position - 1] = static_cast<char>(value);
  }
};

}  // namespace checkbook
