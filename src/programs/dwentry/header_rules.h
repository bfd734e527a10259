#pragma once

#include <string>

#include "programs/dwentry/misc_entry_context.h"

namespace checkbook {

inline constexpr const char* EntryExistsMessage = "* This record already exists *";

// The rules of the fields above the distribution window: what each does to the others once it is
// accepted, and what is refused.
class MiscHeaderRules {
 public:
  explicit MiscHeaderRules(MiscEntryContext& context)
      : context_{context}, form_{context.form}, entry_{context.entry} {}

  // From the general ledger's control file, which must be open.
  void ReadPeriodLimits();

  void BeginNewEntry();
  void BeginChange();
  void BeginSearch();

  Refusal ValidateMiscField(int field);

  // The number that was proposed for the new entry, if any, even when it was overtyped.
  const std::string& NewTransactionNumber() const { return new_transaction_number_; }

 private:
  void SetKeyEntry(bool typed);
  void SetEffectiveDateEntry(bool typed);
  void ShowFields(int first, int last) const;

  Refusal FillTransactionNumber();
  Refusal CheckAccountingPeriod() const;
  void DefaultEffectiveDate();
  Refusal CheckEffectiveDate() const;
  void ShowLineOneAmount();
  void DefaultLineOneDescription();

  MiscEntryContext& context_;
  Form& form_;
  CheckbookMasterRecord& entry_;
  std::string FirstOpenPeriod = Blanks(4);
  std::string LastAllowedPeriod;
  std::string new_transaction_number_;
};

}  // namespace checkbook
