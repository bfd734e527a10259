#pragma once

#include "frame/record.h"

// The layouts of the files that others own and the checkbook only reads. The positions that are
// not named here are theirs alone.

namespace checkbook {

// GLCTL: the general ledger's one control record.
struct GlControlRecord : FixedRecord<533> {
  RECORD_FIELD(GlFirstOpenPeriod, 47, 4);
  RECORD_FIELD(GlFuturePeriodBase, 51, 4);  // entries may lie up to a year after it
  RECORD_FIELD(GlAccountMask, 167, 7);
};

// GLACCTNN: the chart of accounts.
struct GlAccountRecord : FixedRecord<45> {
  RECORD_FIELD(GlAccount, 1, 7);
  RECORD_FIELD(AccountDescription, 8, 30);
  RECORD_FIELD(AccountType, 38, 1);  // only an "N", a normal account, can be a bank's
};

// ZQIDX: the record length and keys of every file that can be created.
struct FileDictionaryRecord : FixedRecord<379> {
  RECORD_FIELD(DictFileName, 1, 8);  // a work file has "?" for the company code
  RECORD_FIELD(DictRecordLength, 9, 4);
  RECORD_FIELD(DictCreateFlag, 13, 1);  // "Y": key 0 is unique
  RECORD_FIELD(DictDescription, 14, 25);

  // 80 numbers of 4 characters. For each key: its number of segments, then each segment's position
  // and length. A number of segments below 1 ends the table.
  RECORD_FIELD(DictKeyTable, 40, 320);
};

}  // namespace checkbook
