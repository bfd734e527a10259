/*
 * Reads and writes company.ini. The file is taken whole, up to a limit, then split into lines, and
 * each key's value is checked before it replaces the default in the settings. The helpers raise
 * CommandError with only what is wrong with a value, and ReadCompanySettings puts the path and the
 * line number in front. The print command is judged last, by the owner and modes of the file that
 * was read. Writing puts the entire text together before it opens the file.
 */
#include "suite/company/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/system/command_error.h"
#include "suite/system/descriptor.h"
#include "suite/system/file_owner.h"
#include "suite/system/output_files.h"

namespace checkbook {
namespace {

constexpr std::string_view FileName = "company.ini";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Small letters are refused and not raised to capitals: "AB1" passes and "ab1" does not.
std::string CodeOf(std::string_view value) {
  const auto allowed = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  if (value.size() != 3 || !std::all_of(value.begin(), value.end(), allowed)) {
    throw CommandError{"code must be exactly three capitals or digits"};
  }
  return std::string{value};
}

// The length is taken after the conversion to code page 437, since a letter that needs two bytes
// in UTF-8 is one character there. The limit is the width of the record's own field, so a text
// that passes fits into it whole.
std::string TextOf(std::string_view key, std::string_view value, const Field& place) {
  const std::optional<std::string> text = FromUtf8(value);
  if (!text || HasCodeBelowBlank(*text)) {
    throw CommandError{Join(key, " holds a character that cannot be shown or printed")};
  }
  if (Length(*text) > place.Width()) {
    throw CommandError{Join(key, " is longer than ", FormatNumber(place.Width()), " characters")};
  }
  return *text;
}

// Capitals and small letters count alike, so "Yes" is taken as well as "yes".
bool FlagOf(std::string_view key, std::string_view value) {
  const std::string answer = UpperCase(value);
  if (answer != "YES" && answer != "NO") throw CommandError{Join(key, " must be yes or no")};
  return answer == "YES";
}

void Set(CompanySettings& settings, std::string_view key, std::string_view value) {
  // Made only to ask its fields for their widths; nothing is stored in it.
  SystemRecord layout;
  if (key == "code") {
    settings.code = CodeOf(value);
  } else if (key == "name") {
    settings.name = TextOf(key, value, layout.CompanyName());
  } else if (key == "heading") {
    settings.heading = TextOf(key, value, layout.ReportHeading());
  } else if (key == "network") {
    settings.network = FlagOf(key, value);
  } else if (key == "day_first") {
    settings.day_first = FlagOf(key, value);
  } else if (key == "expert") {
    settings.expert = FlagOf(key, value);
  } else if (key == "print_command") {
    settings.print_command = value;
  } else {
    throw CommandError{
        "the key is not one of code, name, heading, network, day_first, expert, print_command"};
  }
}

void ReadLine(std::string line, CompanySettings& settings, std::set<std::string>& keys_seen) {
  // Turns tabs, and the carriage return of a line that ends in CR LF, into blanks, so that they
  // vanish at both ends of a key or value. A tab within a value becomes a blank too. The line is
  // passed by value because it is changed here.
  const auto is_space = [](char c) { return c == '\t' || c == '\r'; };
  std::replace_if(line.begin(), line.end(), is_space, ' ');
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() == '#' || text.front() == ';') return;

  // The first "=" parts the line, and later ones belong to the value: "a = b=c" gives the key "a"
  // and the value "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) throw CommandError{"expected key = value"};
  const std::string_view key = Trim(text.substr(0, equals));
  Set(settings, key, Trim(text.substr(equals + 1)));
  // Noted only after Set has accepted the key, so an unknown key or a wrong value is reported
  // before a repetition. The second value has replaced the first by now, but the error keeps these
  // settings from being returned.
  if (!keys_seen.emplace(key).second) throw CommandError{Join(key, " is set twice")};
}

// Far more than any settings need.
constexpr std::size_t LargestFileBytes = 64 * 1024;

// A FIFO or device is refused as it is opened, without waiting; a folder only here. `facts` are
// those of the file that was read.
std::string ContentsOf(const std::string& path, struct stat& facts) {
  const Descriptor file = Descriptor::TryOpen(path, O_RDONLY);
  if (!file.IsOpen()) {
    const char* reason = errno == ENOENT  ? "no company here; checkbook init makes one"
                         : errno == ELOOP ? "refused, as it is a symbolic link"
                         : errno == ENXIO ? "refused, as it is no plain file"
                                          : std::strerror(errno);
    throw CommandError{Join(path, ": ", reason)};
  }
  // Asked of the open file and not of its path, so that owner and modes belong to the very file
  // whose bytes are read, even if the path leads to another one by then.
  if (fstat(file.Number(), &facts) != 0) throw CommandError{Join(path, ": ", std::strerror(errno))};
  if (!S_ISREG(facts.st_mode)) throw CommandError{Join(path, ": refused, as it is no plain file")};
  // Read by the limit and not by the size, which somebody may be adding to at the same time.
  std::string contents = file.ReadAll(LargestFileBytes + 1);
  // One byte more than the limit was asked for, which tells a file of exactly 64 KiB, still
  // accepted, from a larger one.
  if (contents.size() > LargestFileBytes) {
    throw CommandError{Join(path, ": refused, as it is larger than 64 KiB")};
  }
  // The mark would otherwise stick to the first line: a key there would be unknown, and a "#"
  // would no longer begin a comment.
  if (contents.starts_with(ByteOrderMark)) contents.erase(0, ByteOrderMark.size());
  return contents;
}

// Whoever could change the command could run one as anybody who prints. So it is taken only from
// a file that nobody but root or the user who prints can have written, as sshd and cron do.
std::string PrintCommandRefusal(std::string_view command, const struct stat& facts) {
  // The owner comes before the modes, so only the owner is named when both speak against the file.
  // An empty result means that the command is accepted.
  const std::string reason = !IsOwnedByUserOrRoot(facts)
                                 ? Join(FileName, " belongs to ", UserName(facts.st_uid))
                             : IsWritableByOthers(facts) ? Join("others may write ", FileName)
                                                         : std::string{};
  return reason.empty() ? reason : Join(PrintCommandName(command), " not run: ", reason);
}

// An empty value leaves "name =" without a blank at its end, and is read back as empty.
std::string Entry(std::string_view comment, std::string_view key, std::string_view value) {
  return Join("# ", comment, '\n', TrimRight(Join(key, " = ", value)), '\n');
}

std::string_view YesOrNo(bool flag) { return flag ? "yes" : "no"; }

}  // namespace

CompanySettings ReadCompanySettings(const std::string& data_path) {
  const std::string path = Join(data_path, FileName);
  struct stat facts {};
  std::istringstream lines{ContentsOf(path, facts)};
  CompanySettings settings;
  std::set<std::string> keys_seen;
  std::string line;
  // Counts blank lines and comments too, so the number in an error is the one that a text editor
  // shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    try {
      ReadLine(line, settings, keys_seen);
    } catch (const CommandError& error) {
      throw CommandError{Join(path, ", line ", FormatNumber(number), ": ", error.what())};
    }
  }
  // The code has a default, so its value cannot tell that the key is missing; only the set of keys
  // seen can.
  if (!keys_seen.contains("code")) throw CommandError{Join(path, ": code is missing")};
  // A refusal raises nothing: the other settings remain usable, and the reason is kept for whoever
  // wants to print. ContentsOf must have filled `facts` before this.
  if (!settings.print_command.empty()) {
    settings.print_refusal = PrintCommandRefusal(settings.print_command, facts);
    if (!settings.print_refusal.empty()) settings.print_command.clear();
  }
  return settings;
}

void WriteCompanySettings(const std::string& data_path, const CompanySettings& settings) {
  const std::string path = Join(data_path, FileName);
  const std::string contents = Join(
      Entry("Three capitals or digits; part of file names.", "code", settings.code),
      Entry("Up to 35 characters; shown by the menu.", "name", ToUtf8(settings.name)),
      Entry("Up to 30 characters; heads every report page.", "heading", ToUtf8(settings.heading)),
      Entry("Whether several stations may work at once.", "network", YesOrNo(settings.network)),
      Entry("Whether the day is typed before the month.", "day_first", YesOrNo(settings.day_first)),
      Entry("Whether the users are experienced.", "expert", YesOrNo(settings.expert)),
      Entry("Is given the file of each print job; lp, for example.", "print_command",
            settings.print_command));
  try {
    const Descriptor file = Descriptor::Open(path, O_WRONLY | O_CREAT | O_TRUNC);
    file.ChangeModes(0644);  // writable by its owner alone, or print_command would not be taken
    file.WriteAll(contents);
    file.Sync();
  } catch (const RunTimeError& error) {
    // Failures to open, write or sync are turned into the kind of error that callers of this
    // routine expect, with the path in front.
    throw CommandError{Join(path, ": ", error.what())};
  }
}

}  // namespace checkbook
