#include "suite/records/unfinished_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "suite/records/file_catalog.h"
#include "suite/records/file_pair.h"

// A commit over several files is unfinished for as long as its super-journal, COMPANY.DB-mj...,
// exists. The journal of each file ends with a link to it, by its full path. In a folder that has
// moved, SQLite would find nothing there, take the commit for finished and keep half of it. A
// journal without a link is simply played back.

namespace checkbook {
namespace {

namespace fs = std::filesystem;

// A link is a page number, the path, the path's length, a checksum and this mark. The numbers have
// four bytes, the high one first.
constexpr std::string_view LinkMark = "\xD9\xD5\x05\xF9\x20\xA1\x63\xD7";
constexpr off_t NumberBytes = 4;
constexpr off_t BytesAfterPath = 2 * NumberBytes + std::ssize(LinkMark);
constexpr off_t LongestPath = 4096;

[[noreturn]] void FailOnJournal(const FilePair& files) {
  const ErrorNumber number = ErrorNumberOf(errno);
  throw RunTimeError{number, fs::path{files.journal}.filename().string()};
}

// Where the journal's link begins, if it misses a super-journal that lies beside the journal.
std::optional<off_t> FindStrayLink(const FilePair& files) {
  const Descriptor journal = Descriptor::TryOpen(files.journal, O_RDONLY);
  if (!journal.IsOpen() && errno == ENOENT) return std::nullopt;
  if (!journal.IsOpen()) FailOnJournal(files);
  const auto bytes_at = [&](off_t offset, off_t count) {  // empty unless the file has them all
    std::string bytes(static_cast<std::size_t>(count), '\0');
    const ssize_t read =
        offset < 0 ? 0 : pread(journal.Number(), bytes.data(), bytes.size(), offset);
    if (read < 0) FailOnJournal(files);
    return read == count ? bytes : "";
  };

  const off_t path_end = lseek(journal.Number(), 0, SEEK_END) - BytesAfterPath;
  const std::string tail = bytes_at(path_end, BytesAfterPath);
  if (!tail.ends_with(LinkMark)) return std::nullopt;
  off_t length = 0;
  for (const char byte : tail.substr(0, NumberBytes)) {
    length = length << 8 | static_cast<unsigned char>(byte);
  }
  if (length > LongestPath) return std::nullopt;

  const fs::path linked = bytes_at(path_end - length, length);
  const fs::path beside = files.folder / linked.filename();
  std::error_code missing;
  if (!is_regular_file(beside, missing) || equivalent(beside, linked, missing)) return std::nullopt;
  return path_end - length - NumberBytes;
}

// The super-journal stays where it is, so after another kill this can be done again.
void CutStrayLinks(const std::vector<FilePair>& journalled, SqlConnection& main) {
  main.Execute("BEGIN IMMEDIATE");  // with the turn to write ours, no commit is a living station's
  for (const FilePair& files : journalled) {
    const std::optional<off_t> link = FindStrayLink(files);
    if (!link) continue;
    const Descriptor journal = Descriptor::TryOpen(files.journal, O_WRONLY);
    if (!journal.IsOpen() && errno == ENOENT) continue;
    if (!journal.IsOpen() || ftruncate(journal.Number(), *link) != 0) FailOnJournal(files);
  }
  main.RollBack();
}

constexpr std::string_view SuperJournalPrefix = "COMPANY.DB-mj";
constexpr std::string_view JournalSuffix = "-journal";

// Those in the folder, unless a journal lies there too.
std::vector<fs::path> LeftSuperJournals(const std::string& data_path) {
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator{data_path}) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(JournalSuffix)) return {};
    if (name.starts_with(SuperJournalPrefix)) left.push_back(entry.path());
  }
  return left;
}

}  // namespace

void RemoveLeftSuperJournals(const std::string& data_path, SqlConnection& main) noexcept {
  try {
    if (LeftSuperJournals(data_path).empty() || main.InTransaction() || !main.TryBeginWriting()) {
      return;
    }
    for (const fs::path& left : LeftSuperJournals(data_path)) RemoveFile(left.string());
  } catch (const RunTimeError&) {
    // Then the next program to open the company tries again.
  } catch (const fs::filesystem_error&) {
  }
  main.RollBack();
}

void UndoUnfinishedCommit(const std::string& data_path, SqlConnection& main) {
  std::vector<FilePair> journalled;
  for (const CatalogEntry& entry : CompanyFileEntries()) {
    const FilePair files{data_path, entry.name};
    if (access(files.journal.c_str(), F_OK) == 0) journalled.push_back(files);
  }
  if (std::ranges::any_of(journalled,
                          [](auto& files) { return FindStrayLink(files).has_value(); })) {
    CutStrayLinks(journalled, main);
  }

  // SQLite plays a journal back when its file is next read.
  for (const FilePair& files : journalled) {
    try {
      const IndexFile index{files, LockKind::Shared, {}};
      SqlConnection{files.data, {}}.Execute("PRAGMA schema_version");
    } catch (const RunTimeError&) {
      // A living station is writing it, or whoever opens the file will hear what is wrong.
    }
  }
  RemoveLeftSuperJournals(data_path, main);
}

}  // namespace checkbook
