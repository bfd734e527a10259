/*
 * Moves an account's last issued number forward, never back.
 */
#include "files/transaction_number.h"

#include "frame/text.h"

namespace checkbook {

void RecordIssuedNumber(DataFiles& files, std::string_view account, std::string_view number) {
  RequireWritten(files.ReadBankAccount(account));
  Field last_issued = files.control.Record().NextTransactionNumber();
  // Compared as numbers: after 42, a 41 is dropped.
  if (WholeNumber(number) < WholeNumber(last_issued)) return;
  last_issued = number;
  RequireWritten(files.CallBankControlFile(OpUpdate));
}

}  // namespace checkbook
