#pragma once

#include <cstdint>

#include "engine/form.h"
#include "files/checkbook_records.h"

// BANKDEF's screen.

namespace checkbook {

enum BankField : std::uint8_t {
  BankFieldGlAccount = 1,
  BankFieldName,
  BankFieldNumber,
  BankFieldNextTransaction,
  BankFieldClearDays,
  BankFieldRetention,
  BankFieldMonth,
  BankFieldDay,
  BankFieldYear,
  BankFieldCheckbookBalance,
  BankFieldBeginningBalance,
  BankFieldEndingBalance,
};

ScreenForm BankAccountForm();

void LayBankFieldsOver(Form& form, BankControlRecord& account);

// Lets the statement date and the first two balances be typed, or keeps them as they are.
void OpenStatementFields(Form& form);
void ProtectStatementFields(Form& form);

// What the three balances mean in initial mode, and afterwards.
void ShowInitialBalanceLabels(Console& console);
void ShowAsOfBalanceLabels(Console& console);

// In the place of the general ledger's description, and as wide as that.
void ShowBesideAccount(Console& console, std::string_view text);

}  // namespace checkbook
