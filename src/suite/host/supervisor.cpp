#include "suite/host/supervisor.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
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

// What a fault's handler needs, ready before it can run, since a handler is given nothing but the
// signal's number. Only one run at a time is supervised.
struct FaultCleanup {
  std::atomic<const TerminalModes*> modes = nullptr;
  std::atomic<pid_t> child = 0;  // 0 while there is none, or once it may have been reaped
  std::array<struct sigaction, FaultSignals.size()> earlier{};
};
FaultCleanup fault_cleanup;

// While it lives, a fault of this process, or a signal sent as one, ends the program, as any other
// signal to end this process would, and restores the terminal. Then the signal takes its earlier
// course: the default, which ends this process by that signal, or a sanitizer's report.
//
// The program is killed, and not left to run on, since the station's number is free once this
// process is gone: another station could take it, and with it the work files of this one. A kill
// loses only what was not yet stored, as Ctrl-C does, since every write is a unit of its own.
class FaultGuard {
 public:
  explicit FaultGuard(const TerminalModes& modes) {
    fault_cleanup.modes = &modes;
    struct sigaction action {};
    action.sa_handler = OnFault;
    for (const int fault : FaultSignals) sigaddset(&action.sa_mask, fault);
    for (std::size_t at = 0; at < FaultSignals.size(); ++at) {
      sigaction(FaultSignals[at], nullptr, &fault_cleanup.earlier[at]);
      if (fault_cleanup.earlier[at].sa_handler == SIG_IGN) continue;
      sigaction(FaultSignals[at], &action, nullptr);
    }
  }
  FaultGuard(const FaultGuard&) = delete;
  FaultGuard& operator=(const FaultGuard&) = delete;
  ~FaultGuard() {
    for (std::size_t at = 0; at < FaultSignals.size(); ++at) {
      sigaction(FaultSignals[at], &fault_cleanup.earlier[at], nullptr);
    }
    fault_cleanup.modes = nullptr;
  }

  // The program to end first. A child's number can be given to no other process before it is
  // reaped, so set 0 before reaping it.
  void Watch(pid_t child) { fault_cleanup.child = child; }

 private:
  // Makes only the calls that a signal handler may make. The signal that it raises is blocked
  // until it returns, and then takes its earlier course.
  static void OnFault(int signal) {
    if (const pid_t child = fault_cleanup.child; child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);  // so that it writes nothing after the terminal is restored
    }
    fault_cleanup.modes.load()->Restore();
    for (std::size_t at = 0; at < FaultSignals.size(); ++at) {
      if (FaultSignals[at] == signal) sigaction(signal, &fault_cleanup.earlier[at], nullptr);
    }
    raise(signal);
  }
};

// Without reaping the child, so that its number stays its own. A child that is gone already was
// killed, and reaped, by the FaultGuard's handler.
bool HasEnded(pid_t child, siginfo_t& end, int options) {
  end = {};
  if (waitid(P_PID, static_cast<id_t>(child), &end, WEXITED | WNOWAIT | options) == 0) {
    return end.si_pid != 0;
  }
  end.si_code = CLD_KILLED;
  end.si_status = SIGKILL;
  return true;
}

Ending AwaitEnd(pid_t child) {
  const sigset_t awaited = AwaitedSignals();
  siginfo_t end{};
  while (!HasEnded(child, end, WNOHANG)) {
    const int signal = sigwaitinfo(&awaited, nullptr);
    if (signal < 0 || signal == SIGCHLD || signal == SIGTSTP) continue;
    kill(child, SIGKILL);
    HasEnded(child, end, 0);
    return {.signal = signal};
  }
  if (end.si_code == CLD_KILLED || end.si_code == CLD_DUMPED) return {.signal = end.si_status};
  return {.status = end.si_status};
}

Ending RunInFullScreen(std::string_view program, const Parcel& parcel, const Descriptor& messages) {
  const sigset_t awaited = AwaitedSignals();
  sigprocmask(SIG_BLOCK, &awaited, nullptr);
  std::signal(SIGCHLD, SIG_DFL);  // if our caller ignored it, the child's end would go unseen
  IgnoreFileSizeLimit();          // for every program of the run, which inherit it

  const TerminalModes modes;
  FaultGuard guard{modes};
  const pid_t child = messages.IsOpen() ? fork() : -1;
  if (child == 0) RunChild(program, parcel, messages);
  if (child < 0) throw CommandError{Join("cannot start ", program, ": ", std::strerror(errno))};
  guard.Watch(child);
  const Ending ending = AwaitEnd(child);
  guard.Watch(0);
  waitpid(child, nullptr, 0);
  return ending;
}

}  // namespace

// Any signal that would end this process ends the program instead, so that the terminal is
// restored; SIGCHLD tells that it ended by itself, and SIGTSTP is let pass. Not those of a fault of
// our own: one that is blocked kills at once, before a handler can say where it happened. The
// FaultGuard's handler takes those.
sigset_t AwaitedSignals() {
  sigset_t awaited = EndingSignals();
  for (const int fault : FaultSignals) sigdelset(&awaited, fault);
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (IsIgnored(number)) sigdelset(&awaited, number);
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
