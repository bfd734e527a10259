/*
 * Runs the command in a child process on a pseudo-terminal and feeds its output to a libvterm
 * screen in memory, which the waits search for text. Type restarts the clock; a wait reads output
 * until its condition holds and returns the time since. UntilExit comes last, as it collects the
 * child and with it the memory and processor time.
 */
#include "timed_command.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "frame/text.h"
#include "runtime/screen.h"
#include "suite/system/install_paths.h"
#include "support/keys.h"

namespace checkbook {
namespace {

constexpr int PatienceMilliseconds = 60'000;

// As an xterm sends the keys that the benchmark uses.
std::string BytesOf(Key key) {
  switch (key) {
    case KeyF1: return "\033OP";
    case KeyF9: return "\033[20~";
    case KeyIns: return "\033[2~";
    // Other keys go out as one character, so a script with a further special key needs a case
    // here.
    default: return {CharacterOf(key)};
  }
}

[[noreturn]] void Become(std::vector<std::string>& words, const std::string& input,
                         const std::string& output) {
  if (!input.empty()) dup2(open(input.c_str(), O_RDONLY), STDIN_FILENO);
  if (!output.empty()) dup2(open(output.c_str(), O_WRONLY), STDOUT_FILENO);
  setenv("TERM", "xterm", 1);
  words.insert(words.begin(), ProgramFolder() / "checkbook");
  // The extra element stays null, which is how execv finds the end of the list.
  std::vector<char*> arguments(words.size() + 1);
  for (std::size_t index = 0; index < words.size(); ++index) arguments[index] = words[index].data();
  execv(arguments[0], arguments.data());
  // Reached only when execv fails. _exit leaves the buffers and exit handlers inherited from the
  // parent alone, and UntilExit reports the status.
  _exit(EXIT_FAILURE);
}

Milliseconds DurationOf(timeval time) {
  return std::chrono::seconds{time.tv_sec} + std::chrono::microseconds{time.tv_usec};
}

}  // namespace

TimedCommand::TimedCommand(std::vector<std::string> words, const std::string& input,
                           const std::string& output)
    : screen_{vterm_new(ScreenRows, ScreenColumns)} {
  vterm_set_utf8(screen_, 1);
  vterm_screen_reset(vterm_obtain_screen(screen_), 1);
  // The command must see the same size as the libvterm screen, or its drawing would not fit the
  // text searched.
  const winsize size{.ws_row = ScreenRows, .ws_col = ScreenColumns};
  process_ = forkpty(&terminal_, nullptr, nullptr, &size);
  if (process_ < 0) throw std::runtime_error{"no pseudo-terminal"};
  if (process_ == 0) Become(words, input, output);
}

// A command that still runs ends with its terminal.
TimedCommand::~TimedCommand() {
  // Closing comes first, since a command still waiting for a key would otherwise keep waitpid
  // waiting too.
  close(terminal_);
  if (process_ > 0) waitpid(process_, nullptr, 0);
  vterm_free(screen_);
}

TimedCommand& TimedCommand::Type(std::string_view script) {
  std::string bytes;
  for (const Key key : ParseKeys(script)) bytes += BytesOf(key);
  since_ = std::chrono::steady_clock::now();
  if (write(terminal_, bytes.data(), bytes.size()) != std::ssize(bytes)) {
    throw std::runtime_error{"the keys were not taken"};
  }
  return *this;
}

Milliseconds TimedCommand::UntilExit() {
  // Reading on to the end also keeps the command from blocking on a full terminal buffer.
  while (ReadOutput()) {
  }
  int status = 0;
  rusage usage{};
  // The -1 tells the destructor that the child has been collected already.
  wait4(std::exchange(process_, -1), &status, 0, &usage);
  if (status != 0) throw std::runtime_error{"the command failed:\n" + ScreenText()};
  // Linux counts ru_maxrss in KiB, so 20,480 becomes 20 MiB.
  peak_mebibytes_ = static_cast<double>(usage.ru_maxrss) / 1024;
  processor_time_ = DurationOf(usage.ru_utime) + DurationOf(usage.ru_stime);
  return Elapsed();
}

Milliseconds TimedCommand::Until(std::string_view text, bool shown) {
  // The screen is searched before anything is read, so a text that is already there ends the wait
  // at once.
  while ((ScreenText().find(text) != std::string::npos) != shown) {
    if (!ReadOutput())
      throw std::runtime_error{Join("ended before \"", text, "\":\n", ScreenText())};
  }
  return Elapsed();
}

bool TimedCommand::ReadOutput() {
  pollfd readable{.fd = terminal_, .events = POLLIN};
  // The limit applies to each silence, not to the whole wait: a command that keeps writing may
  // take longer.
  if (poll(&readable, 1, PatienceMilliseconds) != 1) {
    throw std::runtime_error{"nothing more happens after\n" + ScreenText()};
  }
  std::array<char, 1 << 14> bytes{};
  const ssize_t count = read(terminal_, bytes.data(), bytes.size());
  if (count > 0) vterm_input_write(screen_, bytes.data(), static_cast<std::size_t>(count));
  return count > 0;
}

std::string TimedCommand::ScreenText() const {
  // At 80 by 25 there are 2,000 cells, so even three bytes for each, plus line ends, fit into
  // 8,192.
  std::string text(1 << 13, '\0');
  const VTermRect all{.end_row = ScreenRows, .end_col = ScreenColumns};
  text.resize(vterm_screen_get_text(vterm_obtain_screen(screen_), text.data(), text.size(), all));
  return text;
}

}  // namespace checkbook
