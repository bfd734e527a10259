#include "support/test_company.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "suite/company/company_files.h"
#include "suite/records/record_store.h"
#include "support/records.h"

namespace checkbook {
namespace {

std::size_t RecordLengthOf(std::string_view file) {
  const std::pair<std::string_view, std::size_t> lengths[] = {
      {"CBCTRL", 124}, {"CBMAST", 72}, {"CBGLDET", 86},  {"CBPOST", 65}, {"CBHIST", 59},
      {"CB2GL", 35},   {"GLCTL", 533}, {"GLACCTNN", 45}, {"ZQIDX", 379}};
  for (const auto& [name, length] : lengths) {
    if (name == file) return length;
  }
  throw std::invalid_argument{"no such company file"};
}

// One file, open on a record manager of its own.
class OpenFile {
 public:
  OpenFile(const std::string& path, std::string_view name)
      : store{OpenRecordStore(path, path)}, record(RecordLengthOf(name), ' ') {
    request_.FileName = name;
    Require(OpOpen);
  }

  Status Perform(FileOperation operation) {
    request_.FileOp = operation;
    store->Perform(request_, record, {});
    if (request_.FileErrorNumber != ErrorNone) throw RunTimeError{request_.FileErrorNumber};
    return request_.FileStatus;
  }

  void Require(FileOperation operation) {
    if (Perform(operation) != StatusOk) throw std::runtime_error{"refused: " + record};
  }

  std::unique_ptr<RecordStore> store;
  std::string record;

 private:
  FileRequest request_;
};

}  // namespace

TestCompany::TestCompany() { CreateCompanyFiles(Path()); }

std::vector<std::string> TestCompany::Images(std::string_view file) const {
  OpenFile open{Path(), file};
  std::vector<std::string> images;
  for (FileOperation read = OpGetFirst; open.Perform(read) == StatusOk; read = OpGetNext) {
    images.push_back(open.record);
  }
  return images;
}

void TestCompany::InstallGeneralLedger(const std::vector<std::string>& accounts,
                                       std::string_view first_open_period) {
  GlControlRecord control;
  control.GlFirstOpenPeriod() = control.GlFuturePeriodBase() = first_open_period;
  control.GlAccountMask() = "9998.99";
  Add(control);
  for (const std::string& account : accounts) Add(GlAccount(account, "Account " + account));
}

std::vector<std::string> TestCompany::PrintJobs() const {
  std::set<std::string> paths;
  std::error_code no_folder;
  for (const auto& entry : std::filesystem::directory_iterator{Path() + "printer", no_folder}) {
    if (entry.path().extension() == ".txt") paths.insert(entry.path());
  }
  std::vector<std::string> jobs;
  for (const std::string& path : paths) jobs.push_back(ReadFile(path));
  return jobs;
}

void TestCompany::Insert(std::string_view file, const std::vector<std::string>& images) {
  OpenFile open{Path(), file};
  open.store->BeginUnit();
  for (const std::string& image : images) {
    open.record = image;
    open.Require(OpInsert);
  }
  open.store->CommitUnit();
}

void TestCompany::Change(std::string_view file, std::string_view image, FileOperation operation) {
  OpenFile open{Path(), file};
  open.record = image;
  open.Require(OpGetEqual);
  open.record = image;
  open.Require(operation);
}

}  // namespace checkbook
