#include "suite/host/supervisor.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "frame/text.h"
#include "suite/host/exec.h"
#include "suite/system/command_error.h"
#include "suite/system/descriptor.h"
#include "suite/system/signals.h"
#include "suite/terminal/terminal_modes.h"

namespace checkbook {
namespace {

constexpr int SignalStatusBase = 128;

struct Ending {
  int status = 0;
  int signal = 0;  // 0 when the program ended by itself
};

[[noreturn]] void RunChild(std::string_view program, const Parcel& parcel,
                           const Descriptor& messages) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // the station's number is free once the parent is dead
  const sigset_t blocked = SignalSet({SIGWINCH, SIGTSTP});
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  dup2(messages.Number(), STDERR_FILENO);
  try {
    BecomeProgram(program, parcel);
  } catch (const std::exception& error) {
    std::cerr << "checkbook: " << error.what() << '\n';
  }
  std::_Exit(EXIT_FAILURE);
}

Ending AwaitEnd(pid_t child) {
  const sigset_t awaited = AwaitedSignals();
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    const int signal = sigwaitinfo(&awaited, nullptr);
    if (signal < 0 || signal == SIGCHLD || signal == SIGTSTP) continue;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return {.signal = signal};
  }
  if (WIFSIGNALED(status)) return {.signal = WTERMSIG(status)};
  return {.status = WEXITSTATUS(status)};
}

Ending RunInFullScreen(std::string_view program, const Parcel& parcel, const Descriptor& messages) {
  const sigset_t awaited = AwaitedSignals();
  sigprocmask(SIG_BLOCK, &awaited, nullptr);
  std::signal(SIGCHLD, SIG_DFL);  // if our caller ignored it, the child's end would go unseen
  IgnoreFileSizeLimit();          // for every program of the run, which inherit it

  const TerminalModes modes;
  const pid_t child = messages.IsOpen() ? fork() : -1;
  if (child == 0) RunChild(program, parcel, messages);
  if (child < 0) throw CommandError{Join("cannot start ", program, ": ", std::strerror(errno))};
  return AwaitEnd(child);
}

}  // namespace

// Any signal that would end this process ends the program instead, so that the terminal is
// restored; SIGCHLD tells that it ended by itself, and SIGTSTP is let pass. Not those of a fault of
// our own: one that is blocked kills at once, before a handler can say where it happened.
sigset_t AwaitedSignals() {
  sigset_t awaited = EndingSignals();
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    sigdelset(&awaited, fault);
  }
  sigaddset(&awaited, SIGCHLD);
  sigaddset(&awaited, SIGTSTP);
  return awaited;
}

int Supervise(std::string_view program, const Parcel& parcel) {
  const Descriptor messages{memfd_create("messages", MFD_CLOEXEC)};
  const Ending ending = RunInFullScreen(program, parcel, messages);
  std::cerr << messages.ReadAll();
  if (ending.signal == 0) return ending.status;
  std::cerr << "checkbook: ended by a signal: " << strsignal(ending.signal) << '\n';
  return SignalStatusBase + ending.signal;
}

}  // namespace checkbook
