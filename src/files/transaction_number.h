#pragma once

#include <cstdint>
#include <string_view>

#include "files/data_files.h"

namespace checkbook {

inline constexpr int TransactionNumberWidth = 7;
inline constexpr std::int64_t LastTransactionNumber = 9'999'999;

// Keeps `number` as the last one issued in that bank account, unless another station has got
// further. Call it inside the unit of work that stores the numbered items. Raises ErrorRecordWrite.
void RecordIssuedNumber(DataFiles& files, std::string_view account, std::string_view number);

}  // namespace checkbook
