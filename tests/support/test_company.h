#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/checkbook_records.h"
#include "files/suite_records.h"
#include "suite/company/settings.h"
#include "support/temporary_folder.h"

namespace checkbook {

// The company file that holds records of a type.
template <typename Record>
inline constexpr std::string_view FileOf;
template <>
inline constexpr std::string_view FileOf<BankControlRecord> = "CBCTRL";
template <>
inline constexpr std::string_view FileOf<CheckbookMasterRecord> = "CBMAST";
template <>
inline constexpr std::string_view FileOf<GlDistributionRecord> = "CBGLDET";
template <>
inline constexpr std::string_view FileOf<TransferInRecord> = "CBPOST";
template <>
inline constexpr std::string_view FileOf<HistoryRecord> = "CBHIST";
template <>
inline constexpr std::string_view FileOf<GlPostingSummaryRecord> = "CB2GL";
template <>
inline constexpr std::string_view FileOf<GlControlRecord> = "GLCTL";
template <>
inline constexpr std::string_view FileOf<GlAccountRecord> = "GLACCTNN";
template <>
inline constexpr std::string_view FileOf<FileDictionaryRecord> = "ZQIDX";

// An empty company, "TST", in a temporary folder, on the real record manager. What a test does
// through this object is what another station might do at that moment.
class TestCompany {
 public:
  TestCompany();

  // A copy of the other's files, which nobody may have open.
  TestCompany(const TestCompany& other);

  const std::string& Path() const { return folder_.Path(); }

  template <typename Record>
  void Add(const Record& record) {
    Add(std::vector{record});
  }

  template <typename Record>
  void Add(const std::vector<Record>& records) {
    std::vector<std::string> images;
    for (const Record& record : records) images.emplace_back(record.Image());
    Insert(FileOf<Record>, images);
  }

  // Rewrites, or deletes, the stored record that has this one's key.
  template <typename Record>
  void Rewrite(const Record& record) {
    Change(FileOf<Record>, record.Image(), OpUpdate);
  }
  template <typename Record>
  void Delete(const Record& record) {
    Change(FileOf<Record>, record.Image(), OpDelete);
  }

  // In the order of key 0.
  template <typename Record>
  std::vector<Record> All() const {
    std::vector<Record> records;
    for (const std::string& image : Images(FileOf<Record>)) records.emplace_back().Image() = image;
    return records;
  }
  std::vector<std::string> Images(std::string_view file) const;

  // What a report that began to read the file, or one account's records in it, now would take as
  // its stamp.
  FileStamp StampOf(std::string_view file) const;
  FileStamp StampOf(std::string_view file, std::string_view account) const;

  // A control record, open from `first_open_period`, and a chart of normal accounts, each named
  // "Account " and its number. Stations made afterwards find the general ledger installed.
  void InstallGeneralLedger(const std::vector<std::string>& accounts,
                            std::string_view first_open_period = "8801");

  // The finished print jobs, oldest first.
  std::vector<std::string> PrintJobs() const;

  CompanySettings settings{.code = "TST", .name = "Test Company", .heading = "Test Company"};

 private:
  void Insert(std::string_view file, const std::vector<std::string>& images);
  void Change(std::string_view file, std::string_view image, FileOperation operation);

  TemporaryFolder folder_;
};

template <std::size_t Size>
std::ostream& operator<<(std::ostream& out, const FixedRecord<Size>& record) {
  return out << '"' << record.Image() << '"';
}
inline void PrintTo(const Field& field, std::ostream* out) { *out << '"' << field.View() << '"'; }
inline void PrintTo(const Money& money, std::ostream* out) { *out << money.Text(); }

}  // namespace checkbook
