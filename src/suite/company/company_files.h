#pragma once

#include <string>

namespace checkbook {

// Makes the dictionary and every data file, empty, in a folder that exists. `data_path` ends in
// "/". Raises RunTimeError.
void CreateCompanyFiles(const std::string& data_path);

}  // namespace checkbook
