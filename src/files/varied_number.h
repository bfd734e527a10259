#pragma once

#include <vector>

#include "files/data_files.h"

// A posting may bring an item whose account, class and number are on file already. It is stored
// under a varied number, whose second character is "A", else "B", and so on through the character
// codes: T000123 becomes TA00123.

namespace checkbook {

// Adds the item to CBMAST and to history, under its own number or the first free variation of it.
// Raises ErrorIllegalCall when all are taken. Belongs inside a unit of work.
void AddPostedItem(DataFiles& files, const CheckbookMasterRecord& item);

// The items of this one's account and class that bear its number or a variation of it, in the
// order in which the numbers are given out.
std::vector<CheckbookMasterRecord> ItemsNumberedLike(DataFiles& files,
                                                     const CheckbookMasterRecord& item);

}  // namespace checkbook
