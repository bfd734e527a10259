#pragma once

#include <array>
#include <csignal>
#include <initializer_list>

namespace checkbook {

// The signals of a fault in the process itself. One of them that is blocked kills at once, before
// a handler can say where it happened.
inline constexpr std::array FaultSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                            SIGABRT, SIGTRAP, SIGSYS};

inline sigset_t SignalSet(std::initializer_list<int> numbers) {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : numbers) sigaddset(&set, number);
  return set;
}

// Every signal that can be caught and whose default is to end the process, real-time ones
// included. Not the file size limit's: that one is ignored, so that the write fails instead.
inline sigset_t EndingSignals() {
  sigset_t set;
  sigfillset(&set);
  for (const int number :
       {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU, SIGXFSZ}) {
    sigdelset(&set, number);
  }
  return set;
}

// Whether the signal is ignored. One that was ignored when `checkbook open` began stays so, as a
// shell leaves it, there and in the programs that it starts, which inherit that through exec.
inline bool IsIgnored(int number) {
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// A write past the limit of RLIMIT_FSIZE then fails with EFBIG, which is a full disk, and does not
// kill the process. The programs that it starts inherit this.
inline void IgnoreFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace checkbook
