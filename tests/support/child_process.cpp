/*
 * Runs a test's work in a forked child and tells from its exit status or signal how it ended. Wait
 * reaps the child and clears id_, so that the destructor's Kill then does nothing.
 */
#include "support/child_process.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace checkbook {
namespace {

int FailuresSoFar() {
  return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

[[noreturn]] void RunAndExit(const std::function<void()>& work) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The fork copies the failures recorded so far: with 2 before the work and 2 after it, the child
  // still exits with 0.
  const int inherited_failures = FailuresSoFar();
  try {
    work();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the child process ended with: " << error.what();
  }
  std::fflush(nullptr);
  _exit(FailuresSoFar() > inherited_failures ? 1 : 0);  // the temporary folders are the parent's
}

}  // namespace

ChildProcess::ChildProcess(const std::function<void()>& work) {
  // Text still buffered here would be copied by the fork and printed twice.
  std::fflush(nullptr);
  id_ = fork();
  if (id_ < 0) throw std::runtime_error{"cannot fork"};
  if (id_ == 0) RunAndExit(work);
}

void ChildProcess::Freeze() { raise(SIGSTOP); }

void ChildProcess::AwaitFreeze() const {
  siginfo_t change{};
  // WEXITED ends the wait if the child ends without freezing, and WNOWAIT leaves its status for
  // Wait to collect.
  waitid(P_PID, static_cast<id_t>(id_), &change, WSTOPPED | WEXITED | WNOWAIT);
  if (change.si_code != CLD_STOPPED) throw std::runtime_error{"the child process has ended"};
}

ChildProcess::Outcome ChildProcess::Wait() {
  int status = 0;
  waitpid(std::exchange(id_, 0), &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? Killed : Failed;
  return WEXITSTATUS(status) == 0 ? Finished : Failed;
}

void ChildProcess::Kill() {
  // Given 0, kill would signal the whole process group, the test itself included.
  if (id_ == 0) return;
  kill(id_, SIGKILL);
  Wait();
}

}  // namespace checkbook
