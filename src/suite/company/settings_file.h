#pragma once

#include <string>

#include "suite/company/settings.h"

// A company's "company.ini": lines of `key = value` in UTF-8. Blank lines, and lines that begin
// with "#" or ";", are passed over. Both routines raise CommandError; `data_path` ends in "/".

namespace checkbook {

// Only `code` is required. An error names the line that is wrong. `print_command` is taken only
// from a file that nobody but its owner may write, and whose owner is root or the user who runs
// this program; else it is left empty, and `print_refusal` says why.
CompanySettings ReadCompanySettings(const std::string& data_path);

// Writes every key, each under a comment that explains it, into a file that its owner alone may
// write.
void WriteCompanySettings(const std::string& data_path, const CompanySettings& settings);

}  // namespace checkbook
