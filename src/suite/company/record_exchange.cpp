#include "suite/company/record_exchange.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/data_files.h"
#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/company/company_files.h"
#include "suite/company/record_line.h"
#include "suite/system/command_error.h"
#include "suite/system/descriptor.h"

namespace checkbook {
namespace {

// Lines in a temporary file without a name: first all are added, then all are visited.
class Spool {
 public:
  Spool() {
    std::string path = std::filesystem::temp_directory_path() / "checkbook-XXXXXX";
    const Descriptor made{mkstemp(path.data())};
    if (!made.IsOpen()) Fail();
    file_.open(path, std::ios::in | std::ios::out | std::ios::binary);
    unlink(path.c_str());
  }

  void Add(std::string_view line) {
    if (!(file_ << line << '\n')) Fail();
  }

  template <typename Visit>
  void ForEachLine(Visit visit) {
    if (!file_.flush() || !file_.seekg(0)) Fail();
    for (std::string line; std::getline(file_, line);) visit(line);
    if (file_.bad()) Fail();
  }

 private:
  [[noreturn]] static void Fail() {
    throw CommandError{Join("a temporary file cannot be used: ", std::strerror(errno))};
  }

  std::fstream file_;
};

const CatalogEntry& DataFileNamed(std::string_view name) {
  if (const CatalogEntry* file = FindCompanyFile(name)) return *file;
  std::string names;
  for (const CatalogEntry& entry : CompanyFileEntries()) names += Join(' ', entry.name);
  throw CommandError{Join("there is no data file ", name, "; there are", names)};
}

[[noreturn]] void RefuseLine(std::int64_t number, std::string_view problem) {
  throw CommandError{Join("line ", FormatNumber(number), ": ", problem, "; nothing was loaded")};
}

// Line for line, so that the numbers stay those of the input.
void SpoolRecords(std::istream& lines, const CatalogEntry& file, Spool& spool) {
  std::string buffer(MaxLineBytes(file) + 2, ' ');  // a byte too many, and getline's final 0
  for (std::int64_t number = 1;; ++number) {
    lines.getline(buffer.data(), std::ssize(buffer));
    if (lines.bad()) RefuseLine(number, "cannot be read");
    if (lines.gcount() == 0) return;

    const bool line_end_taken = lines.good();
    const std::string_view line{
        buffer.data(), static_cast<std::size_t>(lines.gcount()) - (line_end_taken ? 1 : 0)};
    try {
      spool.Add(line.empty() ? "" : RecordOfLine(line, line_end_taken, file));
    } catch (const CommandError& error) {
      RefuseLine(number, error.what());
    }
  }
}

void StoreRecords(Spool& spool, const CatalogEntry& entry, CompanyFile& file, LoadMode mode) {
  const bool of_accounts = entry.name == AccessBankControlFile.name;
  file.Store().BeginUnit();
  if (mode == LoadMode::Replace) file.Access(OpCreate);
  std::int64_t number = 0;
  spool.ForEachLine([&](std::string_view record) {
    ++number;
    if (record.empty()) return;
    file.Record() = record;
    if (file.Access(OpInsert) != StatusOk) RefuseLine(number, "repeats the key of another record");
    // Freed positions are used first, so this one counts the accounts; a higher one could never be
    // selected.
    if (of_accounts && file.Position() > MaxBankAccounts) {
      RefuseLine(number, Join("makes more than ", FormatNumber(MaxBankAccounts), " bank accounts"));
    }
  });
  file.Store().CommitUnit();
}

}  // namespace

void LoadRecords(const std::string& data_path, std::string_view file_name, std::istream& lines,
                 LoadMode mode) {
  const CatalogEntry& entry = DataFileNamed(file_name);
  Spool spool;
  SpoolRecords(lines, entry, spool);
  WithCompanyFile(data_path, entry.name,
                  [&](CompanyFile& file) { StoreRecords(spool, entry, file, mode); });
}

void DumpRecords(const std::string& data_path, std::string_view file_name, std::ostream& lines) {
  Spool spool;
  WithCompanyFile(data_path, DataFileNamed(file_name).name, [&](CompanyFile& file) {
    file.Store().BeginSnapshot();  // half of another station's posting would not balance
    for (FileOperation read = OpGetFirst; file.Access(read) == StatusOk; read = OpGetNext) {
      spool.Add(ToUtf8(file.Record()));
    }
    file.Store().CommitUnit();
  });
  spool.ForEachLine([&](std::string_view line) { lines << line << '\n'; });
  if (!lines.flush()) throw CommandError{"the output could not be written"};
}

}  // namespace checkbook
