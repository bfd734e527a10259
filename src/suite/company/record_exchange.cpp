#include "suite/company/record_exchange.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_set>
#include <vector>

#include "files/account_hold.h"
#include "files/data_files.h"
#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/company/company_files.h"
#include "suite/company/record_line.h"
#include "suite/records/file_catalog.h"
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
    ++lines_;
  }

  std::int64_t Lines() const { return lines_; }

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
  std::int64_t lines_ = 0;
};

const CatalogEntry& DataFileNamed(std::string_view name) {
  if (const CatalogEntry* file = FindCompanyFile(name)) return *file;
  std::string names;
  for (const CatalogEntry& entry : CompanyFileEntries()) names += Join(' ', entry.name);
  throw CommandError{Join("there is no data file ", name, "; there are", names)};
}

[[noreturn]] void Refuse(std::string_view what, std::string_view problem) {
  throw CommandError{Join(what, ": ", problem, "; nothing was loaded")};
}

[[noreturn]] void RefuseLine(std::string_view file_name, std::int64_t number,
                             std::string_view problem) {
  Refuse(Join(file_name, ", line ", FormatNumber(number)), problem);
}

// Line for line, so that the numbers stay those of the input.
void SpoolRecords(std::istream& lines, const CatalogEntry& file, Spool& spool) {
  std::string buffer(MaxLineBytes(file) + 2, ' ');  // a byte too many, and getline's final 0
  for (std::int64_t number = 1;; ++number) {
    lines.getline(buffer.data(), std::ssize(buffer));
    if (lines.bad()) RefuseLine(file.name, number, "cannot be read");
    if (lines.gcount() == 0) return;

    const bool line_end_taken = lines.good();
    const std::string_view line{
        buffer.data(), static_cast<std::size_t>(lines.gcount()) - (line_end_taken ? 1 : 0)};
    try {
      spool.Add(line.empty() ? "" : RecordOfLine(line, line_end_taken, file));
    } catch (const CommandError& error) {
      RefuseLine(file.name, number, error.what());
    }
  }
}

template <typename Record>
Record As(std::string_view image) {
  Record record;
  record.Image() = image;
  return record;
}

// No two unposted lines of one entry may have one number: both would be shown, and posted, as that
// line of the entry. The posted lines of an earlier item with the entry's number may stay on file
// until they are purged, and what was on file before the load is no fault of it. A load that adds
// few lines to many looks up only the entries that it names, so that its cost grows with what it
// loads and not with what is on file.
class EntryLineNumbers {
 public:
  explicit EntryLineNumbers(CompanyFile& lines) : lines_{lines} {}

  // For a load that adds to the file, before it stores a line. The input names at most
  // `lines_loaded` entries, and looking one up costs at most about as much as reading two lines in
  // a row: so the lines on file are read in a row only for as long as that is as cheap. A file too
  // long for that is left to the lookups, and what was read of it goes unused.
  void NoteFiled(std::int64_t lines_loaded) {
    std::int64_t affordable = 2 * lines_loaded;
    for (FileOperation read = OpGetFirst; lines_.Access(read) == StatusOk; read = OpGetNext) {
      if (affordable-- == 0) {
        seen_.clear();
        looks_up_entries_ = true;
        return;
      }
      Note(As<GlDistributionRecord>(lines_.Record()));
    }
  }

  // Before the line is stored. `number` counts the lines of the input from 1.
  void RequireNew(std::string_view record, std::int64_t number, std::string_view file_name) {
    const auto line = As<GlDistributionRecord>(record);
    if (line.IsPosted()) return;
    if (looks_up_entries_ && looked_up_.insert(EntryOf(line)).second) NoteFiledOfEntry(line);
    if (Note(line)) return;
    RefuseLine(file_name, number,
               Join("the line number \"", line.LineNumber(),
                    "\" is that of another unposted line of the entry"));
  }

 private:
  // Account, class and number, whatever the date.
  static std::string EntryOf(const GlDistributionRecord& line) {
    return Join(line.BankGlAccount(), line.EntryClass(), line.TransactionNumber());
  }

  // The unposted lines that the entry had before the load. This is the first of the entry's
  // unposted lines in the input, and only posted ones can have been stored before it.
  void NoteFiledOfEntry(const GlDistributionRecord& line) {
    GlDistributionRecord first;
    first.Identity() = line.Identity();
    lines_.Record() = first.Image();
    for (FileOperation read = OpGetGreaterOrEqual; lines_.Access(read, EntryKey) == StatusOk;
         read = OpGetNext) {
      const auto filed = As<GlDistributionRecord>(lines_.Record());
      if (EntryOf(filed) != EntryOf(line)) return;
      Note(filed);
    }
  }

  // False when an unposted line of the entry has the number already.
  bool Note(const GlDistributionRecord& line) {
    if (line.IsPosted()) return true;
    return seen_.insert(Join(EntryOf(line), line.LineNumber())).second;
  }

  CompanyFile& lines_;
  bool looks_up_entries_ = false;
  std::unordered_set<std::string> looked_up_;  // entries
  std::unordered_set<std::string> seen_;       // account, class, number and line
};

// A replace of the bank accounts may leave some out, but none that still has work waiting
// (files/account_hold.h): its items would be on no list any more, and could never be posted. Nor
// may it leave out one that payables or receivables have delivered to.
class AccountsKept {
 public:
  // Before the unit begins, so that it covers the files that are looked into.
  explicit AccountsKept(CompanyFile& accounts)
      : accounts_{accounts},
        items_{accounts, AccessMasterFile.name},
        lines_{accounts, AccessDistributionFile.name},
        deliveries_{accounts, AccessTransferInFile.name} {}

  // Inside the unit, before the file is emptied.
  void NoteAccounts() {
    for (FileOperation read = OpGetFirst; accounts_.Access(read) == StatusOk; read = OpGetNext) {
      before_.emplace_back(As<BankControlRecord>(accounts_.Record()).BankGlAccount());
    }
  }

  // Once the new accounts are in.
  void RequireNoneHeldLeftOut() {
    std::vector<std::string> left_out;
    for (const std::string& account : before_) {
      BankControlRecord wanted;
      wanted.BankGlAccount() = account;
      accounts_.Record() = wanted.Image();
      if (accounts_.Access(OpGetEqual) != StatusOk) left_out.push_back(account);
    }
    for (const std::string& account : left_out) {
      RequirePosted(account);
      RequireNoDelivery(account);
    }
    if (left_out.empty()) return;
    for (FileOperation read = OpGetFirst; lines_.Access(read) == StatusOk; read = OpGetNext) {
      const auto line = As<GlDistributionRecord>(lines_.Record());
      for (const std::string& account : left_out)
        RequireNotHeld(account, HoldOn(account, line), line);
    }
  }

 private:
  void RequirePosted(const std::string& account) {
    CheckbookMasterRecord first;
    first.BankGlAccount() = account;
    items_.Record() = first.Image();
    for (FileOperation read = OpGetGreaterOrEqual; items_.Access(read) == StatusOk;
         read = OpGetNext) {
      const auto item = As<CheckbookMasterRecord>(items_.Record());
      if (item.BankGlAccount() != account) return;
      if (HoldOn(account, item) != AccountHold::None)
        RefuseToLeaveOut(account, "it has unposted items");
    }
  }

  // BANKDEF deletes an account's deliveries along with it, once the user has been told of them.
  // Nobody is told here, and the take-in would find them under no account.
  void RequireNoDelivery(const std::string& account) {
    TransferInRecord first;
    first.BankGlAccount() = account;
    deliveries_.Record() = first.Image();
    if (deliveries_.Access(OpGetGreaterOrEqual) != StatusOk) return;
    if (As<TransferInRecord>(deliveries_.Record()).BankGlAccount() != account) return;
    RefuseToLeaveOut(account, "a delivery from payables or receivables names it");
  }

  static void RequireNotHeld(std::string_view account, AccountHold hold,
                             const GlDistributionRecord& line) {
    switch (hold) {
      case AccountHold::None: return;
      case AccountHold::UnpostedItem: RefuseToLeaveOut(account, "it has unposted items");
      case AccountHold::NamedByTransfer:
        RefuseToLeaveOut(account,
                         Join("an unposted transfer of ", line.BankGlAccount(), " names it"));
    }
  }

  [[noreturn]] static void RefuseToLeaveOut(std::string_view account, std::string_view why) {
    Refuse(AccessBankControlFile.name,
           Join("the bank account ", account, " is left out, but ", why));
  }

  CompanyFile& accounts_;
  CompanyFile items_;
  CompanyFile lines_;
  CompanyFile deliveries_;
  std::vector<std::string> before_;
};

// The programs make their work files, and files that they replace, from the dictionary's entries:
// a replace of the dictionary may leave out another module's entry, but none of the checkbook's.
void RequireEveryCheckbookEntry(CompanyFile& dictionary) {
  for (const auto entries : {CompanyFileEntries(), WorkFileEntries()}) {
    for (const CatalogEntry& wanted : entries) {
      FileDictionaryRecord key;
      key.DictFileName() = wanted.name;
      dictionary.Record() = key.Image();
      if (dictionary.Access(OpGetEqual) == StatusOk) continue;
      Refuse(AccessFileDictionary.name,
             Join("the entry of ", wanted.name, " is left out, but the checkbook needs it"));
    }
  }
}

void StoreRecords(Spool& spool, const CatalogEntry& entry, CompanyFile& file, LoadMode mode) {
  const bool of_accounts = entry.name == AccessBankControlFile.name;
  std::optional<EntryLineNumbers> line_numbers;
  if (entry.name == AccessDistributionFile.name) line_numbers.emplace(file);
  std::optional<AccountsKept> kept;
  if (of_accounts && mode == LoadMode::Replace) kept.emplace(file);
  file.Store().BeginUnit();
  if (kept) kept->NoteAccounts();
  if (mode == LoadMode::Replace) file.Access(OpCreate);
  if (line_numbers && mode == LoadMode::Add) line_numbers->NoteFiled(spool.Lines());
  std::int64_t number = 0;
  spool.ForEachLine([&](std::string_view record) {
    ++number;
    if (record.empty()) return;
    if (line_numbers) line_numbers->RequireNew(record, number, entry.name);
    file.Record() = record;
    if (file.Access(OpInsert) != StatusOk) {
      RefuseLine(entry.name, number, "repeats the key of another record");
    }
    // Freed positions are used first, so this one counts the accounts; a higher one could never be
    // selected.
    if (of_accounts && file.Position() > MaxBankAccounts) {
      RefuseLine(entry.name, number,
                 Join("makes more than ", FormatNumber(MaxBankAccounts), " bank accounts"));
    }
  });
  if (kept) kept->RequireNoneHeldLeftOut();
  if (entry.name == AccessFileDictionary.name && mode == LoadMode::Replace) {
    RequireEveryCheckbookEntry(file);
  }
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
