/*
 * Prints the account's ledger number, name and bank number on one line, blanking row 3 first to
 * remove older text.
 */
#include "engine/bank_account_header.h"

#include "frame/text.h"

namespace checkbook {

void ShowBankAccountHeader(Console& console, const BankControlRecord& account) {
  console.SetNormalColours();
  console.BlankLine(3);
  console.Print(Join(" GL ACCT# ", account.BankGlAccount(), "   ", account.BankAccountName(),
                     "   Bank # ", account.BankAccountNumber()));
}

}  // namespace checkbook
