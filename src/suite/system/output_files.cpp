#include "suite/system/output_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/system/descriptor.h"
#include "suite/system/file_owner.h"

namespace checkbook {
namespace {

class BufferedFile final : public OutputFile {
 public:
  explicit BufferedFile(Descriptor file) : file_{std::move(file)} {}

  void Write(std::string_view text) override {
    pending_ += text;
    if (pending_.size() >= BufferBytes) Close();
  }

  std::string Close() override {
    file_.WriteAll(std::exchange(pending_, {}));
    return {};
  }

  void Sync() const { file_.Sync(); }

  int Number() const { return file_.Number(); }

 private:
  static constexpr std::size_t BufferBytes = 1 << 16;

  Descriptor file_;
  std::string pending_;
};

std::string PrintableUtf8(std::string_view text) {
  std::string utf8;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\n\f"), text.size());
    utf8 += ToUtf8(text.substr(0, end));
    utf8 += text.substr(end, 1);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return utf8;
}

// A name of a higher number is nobody's job; counting on from it could overflow.
constexpr std::int64_t LastJobNumber = 999'999'999'999;

std::int64_t HighestJobNumber(const std::string& folder) {
  std::int64_t highest = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator{folder, ignored}) {
    const std::int64_t number = WholeNumber(entry.path().filename().string());
    if (number <= LastJobNumber) highest = std::max(highest, number);
  }
  return highest;
}

// A line for the user is one row of the screen.
constexpr std::size_t LineColumns = 80;

// The first line of what the command said, as the screen can show it: in single blanks, since
// the screen breaks a long message at a double one.
std::string FirstLineOf(const Descriptor& errors) {
  std::array<char, 256> bytes{};
  const ssize_t count = pread(errors.Number(), bytes.data(), bytes.size(), 0);
  std::string line{bytes.data(), count > 0 ? static_cast<std::size_t>(count) : 0};
  line.resize(std::min(line.find('\n'), line.size()));
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
  std::string shown = FromUtf8(line).value_or("");
  if (shown.empty()) {
    std::copy_if(line.begin(), line.end(), std::back_inserter(shown),
                 [](char c) { return c >= ' ' && c <= '~'; });
  }
  std::string single;
  for (const char c : Trim(shown)) {
    if (c != ' ' || single.back() != ' ') single += c;
  }
  return single;
}

// Where to look for the command, in order. It is looked for as if it ran where we do: an empty or
// relative entry of PATH, such as ".", would otherwise lead into the job's folder, where every
// station may put a program of that name.
std::vector<std::string> PlacesOf(const std::string& command) {
  if (command.find('/') != std::string::npos) return {std::filesystem::absolute(command)};
  const char* path = std::getenv("PATH");
  std::string_view entries = path != nullptr ? path : "/bin:/usr/bin";  // as execvp has it
  std::vector<std::string> places;
  for (;;) {
    const std::size_t colon = std::min(entries.find(':'), entries.size());
    const std::string_view entry = entries.substr(0, colon);
    places.push_back(std::filesystem::absolute(entry.empty() ? "." : entry) / command);
    if (colon == entries.size()) return places;
    entries.remove_prefix(colon + 1);
  }
}

// The command gets no terminal: it would write over the screen, or take keys. It runs in the
// job's folder, reached through `folder`, and is given the job's name there: a path through the
// company's folder, which the whole group may write, could lead elsewhere by the time the
// command opens it. Returns what went wrong, in a few words, or nothing; what the command said is
// cut to make it no longer than `columns`.
std::string RunQuietly(std::vector<std::string> words, const Descriptor& folder,
                       std::size_t columns) {
  const std::string name = PrintCommandName(words.front());
  const std::vector<std::string> places = PlacesOf(words.front());
  if (words.front().find('/') != std::string::npos) words.front() = places.front();
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const Descriptor errors{memfd_create("print-command-errors", MFD_CLOEXEC)};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (stream == STDERR_FILENO && errors.IsOpen()) {
      posix_spawn_file_actions_adddup2(&actions, errors.Number(), stream);
    } else {
      posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    }
  }
  posix_spawn_file_actions_addfchdir_np(&actions, folder.Number());
  pid_t child = 0;
  int failure = ENOENT;
  for (const std::string& place : places) {  // as execvp goes through PATH
    const int tried =
        posix_spawn(&child, place.c_str(), &actions, nullptr, arguments.data(), environ);
    if (tried != ENOENT && tried != ENOTDIR && tried != EACCES) {
      failure = tried;
      break;
    }
    if (tried == EACCES) failure = EACCES;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (failure == ENOENT) return Join(name, ": not found");
  if (failure != 0) return Join(name, ": ", std::strerror(failure));

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Join(name, ": ", std::strerror(errno));
  }
  if (WIFSIGNALED(status))
    return Join(name, " was ended by signal ", FormatNumber(WTERMSIG(status)));
  if (WEXITSTATUS(status) == 0) return {};
  std::string returned = Join(name, " returned ", FormatNumber(WEXITSTATUS(status)));
  const std::string said = errors.IsOpen() ? FirstLineOf(errors) : std::string{};
  const std::size_t room = columns - std::min(columns, returned.size() + 2);
  if (said.empty() || room == 0) return returned;
  return Join(returned, ": ", TrimRight(std::string_view{said}.substr(0, room)));
}

// The command reads the job by its name in the folder, so nobody else may be able to put
// something else there under that name: the folder is root's or the user's, and where others may
// write it, it is sticky, as /tmp is, so that only a job's owner can rename or remove it. The
// user's own folder is made so here. Returns why a job there cannot be handed on, or nothing.
std::string SecureFolder(const Descriptor& folder) {
  struct stat facts {};
  if (fstat(folder.Number(), &facts) != 0) throw RunTimeError{ErrorPrinter};
  if (!IsOwnedByUserOrRoot(facts)) return Join("printer/ belongs to ", UserName(facts.st_uid));
  if (!IsWritableByOthers(facts) || (facts.st_mode & S_ISVTX) != 0) return {};
  const mode_t sticky = (facts.st_mode & 07777) | S_ISVTX;
  if (facts.st_uid == geteuid() && fchmod(folder.Number(), sticky) == 0) return {};
  return "printer/ is not sticky";
}

// A write that finds no room, on a full disk or past the limit of a file's size, is a full disk
// for a print job too, since that is what the user can mend. Anything else is the printer's error.
ErrorNumber PrinterErrorOf(ErrorNumber error) {
  return error == ErrorDiskFull ? ErrorDiskFull : ErrorPrinter;
}

template <typename Step>
auto AsPrinterError(Step step) {
  try {
    return step();
  } catch (const RunTimeError& error) {
    throw RunTimeError{PrinterErrorOf(error.Number())};
  }
}

// Written into a file without a name, which is given the job's name once it is complete: so
// nobody ever sees half a job, and a process that is killed leaves nothing of it behind.
class PrintJob final : public OutputFile {
 public:
  PrintJob(std::string folder, std::string print_command, std::string print_refusal)
      : folder_{std::move(folder)},
        print_command_{std::move(print_command)},
        print_refusal_{std::move(print_refusal)},
        draft_{CreateDraft()} {}
  ~PrintJob() override { RemoveDraft(); }

  void Write(std::string_view text) override {
    AsPrinterError([&] { draft_.Write(PrintableUtf8(text)); });
  }

  std::string Close() override {
    if (published_) throw RunTimeError{ErrorPrinter};  // its draft could be published again
    AsPrinterError([&] {
      draft_.Close();
      draft_.Sync();  // a posting or a purge follows on the strength of this copy
    });
    const Descriptor folder = Descriptor::TryOpen(folder_, O_RDONLY | O_DIRECTORY);
    if (!folder.IsOpen()) throw RunTimeError{ErrorPrinter};
    const std::string insecure = SecureFolder(folder);  // before the job has a name to swap
    const std::string name = Publish(folder);
    published_ = true;
    RemoveDraft();

    std::istringstream command{print_command_};
    std::vector<std::string> words{std::istream_iterator<std::string>{command}, {}};
    const std::string kept = Join("; job kept as printer/", name);
    if (words.empty()) return print_refusal_.empty() ? "" : print_refusal_ + kept;
    if (!insecure.empty())
      return Join(PrintCommandName(words.front()), " not run: ", insecure, kept);
    words.push_back(name);
    const std::string failure = RunQuietly(words, folder, LineColumns - kept.size());
    return failure.empty() ? "" : failure + kept;
  }

 private:
  Descriptor CreateDraft() {
    Descriptor draft = OpenDraft();
    // Nobody else is to change the job before the command has read it.
    AsPrinterError([&] { draft.ChangeModes(0644); });
    return draft;
  }

  Descriptor OpenDraft() {
    Descriptor unnamed = Descriptor::TryOpen(folder_, O_TMPFILE | O_WRONLY);
    if (unnamed.IsOpen()) return unnamed;
    if (errno != EOPNOTSUPP && errno != EISDIR)
      throw RunTimeError{PrinterErrorOf(ErrorNumberOf(errno))};
    // This file system has no unnamed files, so the draft has a hidden name, which a kill leaves
    // behind. Always a new file: such a draft may be a second name of a finished job.
    for (std::int64_t number = gettid();; ++number) {
      draft_path_ = Join(folder_, ".job-", FormatNumber(number));
      Descriptor file = Descriptor::TryOpen(draft_path_, O_WRONLY | O_CREAT | O_EXCL);
      if (file.IsOpen()) return file;
      if (errno != EEXIST) throw RunTimeError{PrinterErrorOf(ErrorNumberOf(errno))};
    }
  }

  // Only once, since the name is then free for other stations.
  void RemoveDraft() {
    if (!draft_path_.empty()) RemoveFile(std::exchange(draft_path_, {}));
  }

  // Another station, or somebody who wants a name of ours to lead elsewhere, may take a number
  // first; link then fails, where rename would overwrite, and the next number is tried. The
  // draft, which may have no name, is reached through its descriptor, and the folder through no
  // link that somebody put in its place meanwhile. Returns the job's name in the folder.
  std::string Publish(const Descriptor& folder) const {
    const std::string draft = Join("/proc/self/fd/", FormatNumber(draft_.Number()));
    for (std::int64_t number = HighestJobNumber(folder_) + 1;; ++number) {
      std::string name = Join(PadLeft(FormatNumber(number), 6, '0'), ".txt");
      if (linkat(AT_FDCWD, draft.c_str(), folder.Number(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return name;
      }
      if (errno != EEXIST) throw RunTimeError{PrinterErrorOf(ErrorNumberOf(errno))};
    }
  }

  std::string folder_;
  std::string print_command_;
  std::string print_refusal_;
  std::string draft_path_;  // empty for an unnamed draft
  BufferedFile draft_;
  bool published_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> CreateReportFile(const std::string& path) {
  // The next station of the number, who may be another member, writes it again.
  return std::make_unique<BufferedFile>(Descriptor::OpenShared(path, O_WRONLY | O_TRUNC));
}

std::unique_ptr<OutputFile> BeginPrintJob(const std::string& folder,
                                          const std::string& print_command,
                                          const std::string& print_refusal) {
  mkdir(folder.c_str(), NewFolderModes);
  return std::make_unique<PrintJob>(folder, print_command, print_refusal);
}

void MakePrinterFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), NewFolderModes) != 0) throw RunTimeError{ErrorNumberOf(errno)};
  Descriptor::Open(folder, O_RDONLY | O_DIRECTORY).ChangeModes(07777, S_ISVTX);
}

std::string PrintCommandName(std::string_view command) {
  std::istringstream words{std::string{command}};
  std::string first;
  words >> first;
  return std::filesystem::path{first}.filename().string();
}

}  // namespace checkbook
