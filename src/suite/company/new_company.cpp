#include "suite/company/new_company.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/dates.h"
#include "frame/text.h"
#include "suite/company/company_files.h"
#include "suite/company/record_exchange.h"
#include "suite/company/settings_file.h"
#include "suite/system/command_error.h"
#include "suite/system/descriptor.h"
#include "suite/system/file_owner.h"
#include "suite/system/install_paths.h"
#include "suite/system/output_files.h"

namespace checkbook {
namespace {

namespace fs = std::filesystem;

// "2/15" is the 15th two months ago, and "02" that month's period.
std::string DateFor(std::string_view placeholder, const LocalTime& today) {
  const int months_ago = static_cast<int>(WholeNumber(placeholder));
  const YearMonth month = NormaliseMonth({today.year, today.month - months_ago});
  std::string period = ZeroFilled(month.year, 2) + ZeroFilled(month.month, 2);
  const std::size_t slash = placeholder.find('/');
  if (slash == std::string_view::npos) return period;
  const std::int64_t day = WholeNumber(placeholder.substr(slash + 1));
  return period + ZeroFilled(std::min<std::int64_t>(day, GetDaysInMonth(month)), 2);
}

std::string Dated(std::string line, const LocalTime& today) {
  for (std::size_t open = 0; (open = line.find('{')) != std::string::npos;) {
    const std::size_t width = std::min(line.find('}', open), line.size()) - open + 1;
    line.replace(open, width, DateFor(line.substr(open + 1, width - 2), today));
  }
  return line;
}

void LoadSample(const std::string& data_path, const fs::path& source, const LocalTime& today) {
  std::ifstream text{source};
  if (!text) throw CommandError{Join(source.string(), " cannot be read")};
  std::stringstream records;
  for (std::string line; std::getline(text, line);) {
    records << (line.starts_with('#') ? "" : Dated(line, today)) << '\n';
  }
  LoadRecords(data_path, source.stem().string(), records, LoadMode::Add);
}

// Whoever else controls the folder could swap any file of the company, so it must be the user's or
// root's, and no others than its owner and group may write it.
void RefuseFolderOfOthers(const std::string& data_path, const struct stat& facts) {
  if (!IsOwnedByUserOrRoot(facts)) {
    throw CommandError{Join(data_path, ": refused, as it belongs to ", UserName(facts.st_uid))};
  }
  if ((facts.st_mode & S_IWOTH) != 0) {
    throw CommandError{
        Join(data_path, ": refused, as others than its owner and group may write it")};
  }
}

const char* WhyNotOpened() {
  return errno == ELOOP ? "refused, as it is a symbolic link" : std::strerror(errno);
}

// Only to make the next folder in it, or to judge it.
Descriptor OpenFolder(const fs::path& path) {
  Descriptor folder = Descriptor::TryOpen(path.empty() ? "." : path.string(), O_PATH | O_DIRECTORY);
  if (!folder.IsOpen()) throw CommandError{Join(path.string(), ": ", WhyNotOpened())};
  return folder;
}

// The folders on the way to the company that were there before are the user's choice. Those that
// are missing are made as the company's own, so that no others may move the company away and put
// another in its place; one that somebody else makes just before our mkdir is no more ours than a
// company folder of theirs would be, and is judged as one. Each is made in its parent as that was
// opened, and all are reached through no link: only a real path comes here, or a name in the
// current folder, so a link on the way was put there meanwhile. Returns the last of them.
Descriptor MakeFoldersOnTheWay(const fs::path& way) {
  fs::path on_the_way = way.root_path();
  Descriptor parent = OpenFolder(on_the_way);
  for (const fs::path& part : way.relative_path()) {
    on_the_way /= part;
    Descriptor folder = Descriptor::TryOpen(on_the_way, O_PATH | O_DIRECTORY);
    const bool missing = !folder.IsOpen() && errno == ENOENT;
    const bool raced = missing && mkdirat(parent.Number(), part.c_str(), NewFolderModes) != 0;
    if (raced && errno != EEXIST) {
      throw CommandError{Join(on_the_way.string(), ": ", std::strerror(errno))};
    }
    parent = folder.IsOpen() ? std::move(folder) : OpenFolder(on_the_way);
    struct stat facts {};
    if (raced && fstat(parent.Number(), &facts) == 0) {
      RefuseFolderOfOthers(on_the_way.string(), facts);
    }
  }
  return parent;
}

// Made first and judged after, by what was opened: a folder that somebody else made there just
// before our mkdir is no more ours than one that was there all along. A link in its place was put
// there meanwhile too, and is refused as it is opened.
void MakeEmptyFolder(const std::string& data_path) {
  const fs::path company = fs::path{data_path}.parent_path();  // without the final "/"
  const Descriptor parent = MakeFoldersOnTheWay(company.parent_path());
  const bool is_root = !company.has_filename();
  if (!is_root && mkdirat(parent.Number(), company.filename().c_str(), NewFolderModes) != 0 &&
      errno != EEXIST) {
    throw CommandError{Join(data_path, ": ", std::strerror(errno))};
  }
  const Descriptor folder = Descriptor::TryOpen(data_path, O_RDONLY | O_DIRECTORY);
  struct stat facts {};
  if (!folder.IsOpen() || fstat(folder.Number(), &facts) != 0) {
    throw CommandError{Join(data_path, ": ", WhyNotOpened())};
  }
  RefuseFolderOfOthers(data_path, facts);
  std::error_code error;
  const bool empty = fs::is_empty(Join("/proc/self/fd/", FormatNumber(folder.Number())), error);
  if (error) throw CommandError{Join(data_path, ": ", error.message())};
  if (!empty) throw CommandError{Join(data_path, " is not empty")};
}

// The folder was empty, so all that it holds is ours.
void RemoveContents(const std::string& data_path) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator{data_path, ignored}) fs::remove(entry, ignored);
}

// The settings come last: without them a folder is no company, should the process be killed.
template <typename Fill>
void Make(const std::string& data_path, const CompanySettings& settings, Fill fill) {
  MakeEmptyFolder(data_path);
  try {
    CreateCompanyFiles(data_path);
    MakePrinterFolder(data_path + "printer/");
    fill();
    WriteCompanySettings(data_path, settings);
  } catch (const std::exception& error) {
    RemoveContents(data_path);
    throw CommandError{Join("no company was made in ", data_path, ": ", error.what())};
  }
}

}  // namespace

void MakeCompany(const std::string& data_path) {
  Make(data_path, {.name = "New Company", .heading = "New Company"}, [] {});
}

void MakeSampleCompany(const std::string& data_path, const LocalTime& today) {
  // Its real path, since no link is followed to a settings file; the build's tree has one.
  const fs::path sample = fs::weakly_canonical(ShareFolder() / "sample") / "";
  Make(data_path, ReadCompanySettings(sample), [&] {
    for (const CatalogEntry& file : CompanyFileEntries()) {
      const fs::path source = sample / Join(file.name, ".txt");
      if (fs::exists(source)) LoadSample(data_path, source, today);
    }
  });
}

}  // namespace checkbook
