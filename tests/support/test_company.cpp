/*
 * Sets up a company's files in a temporary folder and lets a test read and change them through the
 * record manager. Each operation on a record file opens it anew and works through its record
 * buffer: an image goes in before a search or a write, and a read leaves the record there. A
 * refused write throws, so a test does not go on without its data.
 */
#include "support/test_company.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "suite/company/company_files.h"
#include "support/records.h"

namespace checkbook {
namespace {

void Require(CompanyFile& file, FileOperation operation, std::string_view image) {
  file.Record() = image;
  if (file.Access(operation) != StatusOk) throw std::runtime_error{Join("refused: ", image)};
}

}  // namespace

TestCompany::TestCompany() { CreateCompanyFiles(Path()); }

// The folder is left out of the initializers, so the copy gets a new one of its own.
TestCompany::TestCompany(const TestCompany& other) : settings{other.settings} {
  std::filesystem::copy(other.Path(), Path(), std::filesystem::copy_options::recursive);
}

std::vector<std::string> TestCompany::Images(std::string_view file) const {
  CompanyFile open{Path(), file};
  std::vector<std::string> images;
  for (FileOperation read = OpGetFirst; open.Access(read) == StatusOk; read = OpGetNext) {
    images.push_back(open.Record().Text());
  }
  return images;
}

FileStamp TestCompany::StampOf(std::string_view file) const {
  CompanyFile open{Path(), file};
  return open.Store().StampOf(file);
}

FileStamp TestCompany::StampOf(std::string_view file, std::string_view account) const {
  CompanyFile open{Path(), file};
  return open.Store().StampOfAccount(file, account);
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
  // Directory order is unspecified, so the set sorts the paths: 000002.txt comes before
  // 000010.txt. With the error code, a missing folder gives no jobs.
  for (const auto& entry : std::filesystem::directory_iterator{Path() + "printer", no_folder}) {
    if (entry.path().extension() == ".txt") paths.insert(entry.path());
  }
  std::vector<std::string> jobs;
  for (const std::string& path : paths) jobs.push_back(ReadFile(path));
  return jobs;
}

void TestCompany::Insert(std::string_view file, const std::vector<std::string>& images) {
  CompanyFile open{Path(), file};
  // One unit spans the batch, and a refused record throws before the commit.
  open.Store().BeginUnit();
  for (const std::string& image : images) Require(open, OpInsert, image);
  open.Store().CommitUnit();
}

void TestCompany::Change(std::string_view file, std::string_view image, FileOperation operation) {
  CompanyFile open{Path(), file};
  // The read finds the stored record by its key and overwrites the buffer, so the second call puts
  // the image in again.
  Require(open, OpGetEqual, image);
  Require(open, operation, image);
}

}  // namespace checkbook
