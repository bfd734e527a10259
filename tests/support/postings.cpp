/*
 * Makes hooks for Station's intercept that strike at a chosen write, and flattens a company's
 * files into lists of strings that tests can compare.
 */
#include "support/postings.h"

#include <csignal>

#include "files/station_file.h"

namespace checkbook {

bool IsWrite(const FileRequest& request) {
  return request.FileOp == OpInsert || request.FileOp == OpUpdate || request.FileOp == OpDelete;
}

Intercept RefuseWrite(int n) {
  // The lambda counts down its own copy of n, on writes only. With n = 2 the first write leaves 1,
  // the second reaches 0 and is refused, and later ones fall below zero and pass.
  return [n](FileRequest& request) mutable {
    if (!IsWrite(request) || --n != 0) return false;
    request.FileStatus = StatusRecordChanged;
    return true;
  };
}

Intercept KillAtWrite(int n) {
  return [n](FileRequest& request) mutable {
    // Strikes before the request goes on, so the n-th write never reaches the record manager.
    if (IsWrite(request) && --n == 0) std::raise(SIGKILL);
    return false;
  };
}

std::vector<std::string> Books(const TestCompany& company) {
  std::vector<std::string> books;
  for (const char* file : {"CBCTRL", "CBMAST", "CBGLDET", "CBPOST", "CBHIST", "CB2GL"}) {
    // The file name in front keeps equal images from different files apart.
    for (const std::string& image : company.Images(file)) books.push_back(Join(file, ' ', image));
  }
  return books;
}

std::vector<std::string> StationRecords(const TestCompany& company) {
  const std::string bytes = ReadFile(company.Path() + "ZQTRANS.DAT");
  std::vector<std::string> records;
  for (std::size_t at = 0; at < bytes.size(); at += StationRecord::RecordLength) {
    records.emplace_back(TrimRight(bytes.substr(at, StationRecord::RecordLength)));
  }
  return records;
}

}  // namespace checkbook
