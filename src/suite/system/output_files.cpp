#include "suite/system/output_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/system/descriptor.h"

namespace checkbook {
namespace {

class BufferedFile final : public OutputFile {
 public:
  explicit BufferedFile(Descriptor file) : file_{std::move(file)} {}

  void Write(std::string_view text) override {
    pending_ += text;
    if (pending_.size() >= BufferBytes) Close();
  }

  void Close() override { file_.WriteAll(std::exchange(pending_, {})); }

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

// The command gets no terminal: it would write over the screen, or take keys.
bool RunQuietly(std::vector<std::string> words) {
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  }
  pid_t child = 0;
  const int failure =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return false;

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename Step>
auto AsPrinterError(Step step) {
  try {
    return step();
  } catch (const RunTimeError&) {
    throw RunTimeError{ErrorPrinter};
  }
}

// Written into a file without a name, which is given the job's name once it is complete: so
// nobody ever sees half a job, and a process that is killed leaves nothing of it behind.
class PrintJob final : public OutputFile {
 public:
  PrintJob(std::string folder, std::string print_command)
      : folder_{std::move(folder)},
        print_command_{std::move(print_command)},
        draft_{CreateDraft()} {}
  ~PrintJob() override { RemoveDraft(); }

  void Write(std::string_view text) override {
    AsPrinterError([&] { draft_.Write(PrintableUtf8(text)); });
  }

  void Close() override {
    if (published_) throw RunTimeError{ErrorPrinter};  // its draft could be published again
    AsPrinterError([&] {
      draft_.Close();
      draft_.Sync();  // a posting or a purge follows on the strength of this copy
    });
    const std::string path = Publish();
    published_ = true;
    RemoveDraft();
    std::istringstream command{print_command_};
    std::vector<std::string> words{std::istream_iterator<std::string>{command}, {}};
    if (words.empty()) return;
    words.push_back(std::filesystem::absolute(path));
    if (!RunQuietly(words)) throw RunTimeError{ErrorPrinter};
  }

 private:
  Descriptor CreateDraft() {
    Descriptor unnamed = Descriptor::TryOpen(folder_, O_TMPFILE | O_WRONLY);
    if (unnamed.IsOpen()) return unnamed;
    if (errno != EOPNOTSUPP && errno != EISDIR) throw RunTimeError{ErrorPrinter};
    // This file system has no unnamed files, so the draft has a hidden name, which a kill leaves
    // behind. Always a new file: such a draft may be a second name of a finished job.
    for (std::int64_t number = gettid();; ++number) {
      draft_path_ = Join(folder_, ".job-", FormatNumber(number));
      Descriptor file = Descriptor::TryOpen(draft_path_, O_WRONLY | O_CREAT | O_EXCL);
      if (file.IsOpen()) return file;
      if (errno != EEXIST) throw RunTimeError{ErrorPrinter};
    }
  }

  // Only once, since the name is then free for other stations.
  void RemoveDraft() {
    if (!draft_path_.empty()) RemoveFile(std::exchange(draft_path_, {}));
  }

  // Another station may take a number first; link then fails, where rename would overwrite. The
  // draft, which may have no name, is reached through its descriptor, and the folder through no
  // link that somebody put in its place meanwhile.
  std::string Publish() const {
    const Descriptor folder = Descriptor::TryOpen(folder_, O_RDONLY | O_DIRECTORY);
    if (!folder.IsOpen()) throw RunTimeError{ErrorPrinter};
    const std::string draft = Join("/proc/self/fd/", FormatNumber(draft_.Number()));
    for (std::int64_t number = HighestJobNumber(folder_) + 1;; ++number) {
      std::string name = Join(PadLeft(FormatNumber(number), 6, '0'), ".txt");
      if (linkat(AT_FDCWD, draft.c_str(), folder.Number(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return folder_ + name;
      }
      if (errno != EEXIST) throw RunTimeError{ErrorPrinter};
    }
  }

  std::string folder_;
  std::string print_command_;
  std::string draft_path_;  // empty for an unnamed draft
  BufferedFile draft_;
  bool published_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> CreateReportFile(const std::string& path) {
  return std::make_unique<BufferedFile>(Descriptor::Open(path, O_WRONLY | O_CREAT | O_TRUNC));
}

std::unique_ptr<OutputFile> BeginPrintJob(const std::string& folder,
                                          const std::string& print_command) {
  mkdir(folder.c_str(), 0777);
  return std::make_unique<PrintJob>(folder, print_command);
}

}  // namespace checkbook
