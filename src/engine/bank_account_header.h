#pragma once

#include "files/checkbook_records.h"
#include "frame/console.h"

namespace checkbook {

// Names the bank account on row 3, over the form's first label line.
void ShowBankAccountHeader(Console& console, const BankControlRecord& account);

}  // namespace checkbook
