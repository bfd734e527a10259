#include "suite/terminal/terminal_modes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "frame/text.h"
#include "suite/system/command_error.h"

// Last, since it makes a macro of every capability's name.
#include <term.h>

namespace checkbook {
namespace {

void Send(std::initializer_list<const char*> capabilities) {
  for (const char* capability : capabilities) {
    if (capability != nullptr) putp(capability);
  }
  std::fflush(stdout);
}

// The delays that a capability may hold, such as "$<5>", were for terminals of long ago, and sent
// as they are, they would show.
std::string WithoutDelays(const char* capability) {
  std::string_view rest = capability != nullptr ? capability : "";
  std::string bytes;
  for (std::size_t delay = 0; (delay = rest.find("$<")) != std::string_view::npos;) {
    const std::size_t end = rest.find('>', delay);
    if (end == std::string_view::npos) break;
    bytes += rest.substr(0, delay);
    rest.remove_prefix(end + 1);
  }
  return bytes += rest;
}

void LoadTerminalType() {
  int outcome = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &outcome) == 0 && cursor_address != nullptr) return;
  const char* type = std::getenv("TERM");
  throw CommandError{Join("the terminal type \"", type != nullptr ? type : "",
                          "\" cannot show a full screen; set TERM, to xterm for example")};
}

}  // namespace

TerminalModes::TerminalModes() {
  if (isatty(STDOUT_FILENO) == 0 || tcgetattr(STDIN_FILENO, &saved_) != 0) {
    throw CommandError{"standard input and output must be a terminal"};
  }
  LoadTerminalType();
  for (const char* capability :
       {exit_attribute_mode, orig_pair, clear_screen, cursor_normal, keypad_local, exit_ca_mode}) {
    leave_ += WithoutDelays(capability);
  }

  termios raw = saved_;
  cfmakeraw(&raw);
  raw.c_lflag |= ISIG;
  raw.c_cc[VSUSP] = raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  Send({enter_ca_mode, keypad_xmit, cursor_invisible});
}

TerminalModes::~TerminalModes() { Restore(); }

void TerminalModes::Restore() const noexcept {
  for (std::string_view rest = leave_; !rest.empty();) {
    const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
    if (written < 0 && errno != EINTR) break;
    if (written > 0) rest.remove_prefix(static_cast<std::size_t>(written));
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);  // keys meant for a program are no shell commands
}

}  // namespace checkbook
