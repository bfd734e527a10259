#pragma once

#include <string>

#include "runtime/clock.h"

// Making a company in a folder that is new or empty. A failure is a CommandError, and leaves
// nothing in the folder. `data_path` ends in "/".

namespace checkbook {

// Settings, the dictionary, and every data file empty.
void MakeCompany(const std::string& data_path);

// With the books that the folder "sample" describes, dated from `today`.
void MakeSampleCompany(const std::string& data_path, const LocalTime& today);

}  // namespace checkbook
