#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/test_company.h"

// What the tests of the programs that post have in common.

namespace checkbook {

using Intercept = std::function<bool(FileRequest&)>;

// An insert, a rewrite or a delete.
bool IsWrite(const FileRequest& request);

// For Station::intercept: the n-th insert, rewrite or delete is refused with a status, or meets a
// kill of the whole process, which only a death test survives.
Intercept RefuseWrite(int n);
Intercept KillAtWrite(int n);

// Every record of the checkbook's files, for telling whether two companies are alike.
std::vector<std::string> Books(const TestCompany& company);

// The records of the workstation file, without trailing blanks.
std::vector<std::string> StationRecords(const TestCompany& company);

}  // namespace checkbook
