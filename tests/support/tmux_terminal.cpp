/*
 * Drives a shell inside a private tmux server by running the tmux command for each action. A
 * command for the shell travels in a file and an Enter key tells the shell to fetch it, while keys
 * for a program go through send-keys. Results come back by polling the captured screen, on which
 * the shell prints a numbered line after each command. The count kept here has to stay in step
 * with the shell's, or the wait for an exit status looks for the wrong line.
 */
#include "support/tmux_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/system/install_paths.h"
#include "suite/system/retry.h"
#include "support/keys.h"

namespace checkbook {
namespace {

constexpr std::chrono::seconds Patience{30};  // reached only by a test that fails

// Inside single quotes only the quote itself is special, so it closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(std::string_view word) {
  std::string quoted = "'";
  for (const char character : word) quoted += character == '\'' ? "'\\''" : Join(character);
  return quoted + '\'';
}

std::string OutputOf(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // The byte stays an int until it is compared, so that 0xFF is not taken for EOF.
  for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
  pclose(pipe);
  return output;
}

std::string TmuxName(Key key) {
  static const std::map<Key, std::string> names = {
      {KeyEnter, "Enter"},       {KeyEsc, "Escape"},  {KeyTab, "Tab"},   {KeyShiftTab, "BTab"},
      {KeyCtrlN, "C-n"},         {KeyUp, "Up"},       {KeyDown, "Down"}, {KeyBackspace, "BSpace"},
      {KeyLeft, "Left"},         {KeyRight, "Right"}, {KeyHome, "Home"}, {KeyEnd, "End"},
      {KeyPgUp, "PPage"},        {KeyPgDn, "NPage"},  {KeyIns, "IC"},    {KeyDel, "DC"},
      {CharacterKey(';'), "\\;"}};
  if (names.contains(key)) return names.at(key);
  // The scan codes of F1 to F10 are consecutive, so F3 lies 2 above F1 and gives "F3".
  if (key >= KeyF1 && key <= KeyF10) {
    return 'F' + FormatNumber(ScanCodeOf(key) - ScanCodeOf(KeyF1) + 1);
  }
  return ToUtf8(Join(CharacterOf(key)));
}

int ChildOf(std::int64_t process) {
  // The line breaks on both sides make the match exact, so that parent 12 is not found in 123. A
  // process that ends during the scan reads as an empty file and does not match.
  const std::string line = Join("\nPPid:\t", FormatNumber(process), '\n');
  for (const auto& entry : std::filesystem::directory_iterator{"/proc"}) {
    const auto id = static_cast<int>(WholeNumber(entry.path().filename().string()));
    if (id > 0 && ReadFile(entry.path() / "status").find(line) != std::string::npos) return id;
  }
  throw std::runtime_error{"no process is running"};
}

}  // namespace

// The shell takes its commands from a file, so that no key of a test can ever run as one.
TmuxTerminal::TmuxTerminal(int columns, int rows) {
  WriteFile(folder_.Path() + "tmux.conf", "set -g status off\nset -g default-terminal tmux\n");
  // The trap keeps the shell alive on Ctrl-C, while the programs it starts get the default action
  // back, which an ignored signal would not give them. An Enter without a command file is skipped
  // and not counted. The file is removed before its command runs, so a later Enter cannot repeat
  // it.
  WriteFile(folder_.Path() + "shell", Join("PATH=", Quoted(ProgramFolder().string()), R"(:$PATH
    trap : INT
    echo ready
    while read -r _; do
      [ -e command ] || continue
      command=$(cat command); rm command
      printf '\033[H\033[J'
      eval "$command"
      echo "[command $((count += 1)), exit $?]"
    done
  )"));
  Tmux({"-f", folder_.Path() + "tmux.conf", "new-session", "-d", "-x", FormatNumber(columns), "-y",
        FormatNumber(rows), "-c", folder_.Path(), "sh", "shell"});
  // The shell has to be running before its modes are recorded, since IsRestored compares against
  // them.
  WaitFor("ready");
  shell_modes_ = Modes();
}

// This runs before the folder member is destroyed, while the server's socket is still there to
// reach it.
TmuxTerminal::~TmuxTerminal() { Tmux({"kill-server"}); }

void TmuxTerminal::Run(std::string_view command) {
  ++commands_;
  // The file must exist before Enter arrives, or the shell finds nothing and goes on reading.
  WriteFile(folder_.Path() + "command", std::string{command});
  Press("Enter");
}

void TmuxTerminal::Type(std::string_view script) {
  // The "--" ends the options, so that a typed "-" is sent as a key.
  std::vector<std::string> words = {"send-keys", "--"};
  for (const Key key : ParseKeys(script)) words.push_back(TmuxName(key));
  Tmux(words);
}

void TmuxTerminal::Press(const std::string& key_name) { Tmux({"send-keys", key_name}); }

void TmuxTerminal::Resize(int columns, int rows) {
  Tmux({"resize-window", "-x", FormatNumber(columns), "-y", FormatNumber(rows)});
}

void TmuxTerminal::WaitFor(std::string_view text) const {
  WaitUntil(testing::HasSubstr(std::string{text}));
}

void TmuxTerminal::WaitUntil(const testing::Matcher<std::string>& screen) const {
  if (RetryFor(Patience, [&] { return screen.Matches(Text()); })) return;
  // The screen is captured again for the message, so it may be newer than the one that last failed
  // to match.
  throw std::runtime_error{Join("waited in vain for a screen that ",
                                testing::DescribeMatcher<std::string>(screen), ":\n", Text())};
}

int TmuxTerminal::WaitForExit() const {
  const std::string mark = Join("[command ", FormatNumber(commands_), ", exit ");
  // The backslash escapes the mark's opening bracket. Digits and the closing bracket are required
  // too, so a line that is only partly drawn does not end the wait.
  WaitUntil(testing::ContainsRegex(Join('\\', mark, "[0-9]+]")));
  const std::string text = Text();
  return static_cast<int>(WholeNumber(text.substr(text.rfind(mark) + mark.size())));
}

std::string TmuxTerminal::Text() const {
  std::string text;
  for (const char character : Tmux({"capture-pane", "-p", "-J"})) {
    // The -J option joins wrapped lines but also keeps trailing blanks, so they are cut before
    // each line break is added.
    if (character == '\n') text.resize(TrimRight(text).size());
    text += character;
  }
  return text;
}

std::string TmuxTerminal::ColouredText() const { return Tmux({"capture-pane", "-p", "-e"}); }

bool TmuxTerminal::IsRestored() const { return Modes() == shell_modes_; }

bool TmuxTerminal::HoldsUnreadKeys() const {
  std::string device = Tmux({"display-message", "-p", "#{pane_tty}"});
  // Without a line break find returns npos, which the minimum turns into the full length.
  device.resize(std::min(device.find('\n'), device.size()));
  const int terminal = open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  int unread = 0;
  if (terminal >= 0) {
    // FIONREAD counts the waiting bytes without taking them from the program. If the device cannot
    // be opened, the count stays 0.
    ioctl(terminal, FIONREAD, &unread);
    close(terminal);
  }
  return unread > 0;
}

int TmuxTerminal::CommandProcess() const {
  return ChildOf(WholeNumber(Tmux({"display-message", "-p", "#{pane_pid}"})));
}

int TmuxTerminal::ProgramProcess() const { return ChildOf(CommandProcess()); }

std::string TmuxTerminal::Tmux(const std::vector<std::string>& words) const {
  std::string command = "LC_ALL=C.UTF-8 tmux -u -S " + Quoted(folder_.Path() + "socket");
  // Quoting each word keeps the local shell from reading "#{pane_tty}" as a comment or ";" as the
  // end of the command.
  for (const std::string& word : words) command += ' ' + Quoted(word);
  return OutputOf(command);
}

std::string TmuxTerminal::Modes() const {
  const std::string device = Tmux({"display-message", "-p", "#{pane_tty}"});
  // The device name still has its line break, which here just ends the stty command.
  return OutputOf("stty -g -F " + device) +
         Tmux({"display-message", "-p",
               "#{alternate_on} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag}"});
}

}  // namespace checkbook
