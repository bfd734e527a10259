#include "suite/host/supervisor.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/child_process.h"

namespace checkbook {
namespace {

// While `checkbook open` waits for its program, a fault of its own still reaches the handler that
// a sanitizer would have set; had it been blocked, the kernel would have killed the process at
// once.
TEST(Supervisor, WaitsForEndingSignalsButLetsAFaultReachItsHandler) {
  const sigset_t awaited = AwaitedSignals();
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGCHLD}) {
    EXPECT_TRUE(sigismember(&awaited, signal)) << signal;
  }
  ChildProcess supervisor{[&] {
    sigprocmask(SIG_BLOCK, &awaited, nullptr);
    struct sigaction handler {};
    handler.sa_handler = [](int) { _exit(0); };
    sigaction(SIGILL, &handler, nullptr);
    __builtin_trap();
  }};
  EXPECT_EQ(supervisor.Wait(), ChildProcess::Finished);
}

}  // namespace
}  // namespace checkbook
