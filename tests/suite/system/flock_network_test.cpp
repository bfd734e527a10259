/*
 * Checks that FlockNetwork grants a set of locks whole or not at all, and frees it when its holder
 * dies. Three stations share a temporary folder, and the first locks in a frozen child process, to
 * be killed while holding.
 */
#include "suite/system/flock_network.h"

#include <gmock/gmock.h>

#include <chrono>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace checkbook {
namespace {

bool Lock(Network& network, std::initializer_list<std::string_view> names, int timeout_ticks = 0) {
  for (const std::string_view name : names) {
    EXPECT_TRUE(network.LogLogicalRecord(network.MakeLockName(name)));
  }
  return network.LockLogicalRecordSet(timeout_ticks);
}

TEST(FlockNetwork, ALockSetIsHeldWholeOrNotAtAllAndEndsWithItsHolder) {
  const TemporaryFolder folder;
  FlockNetwork first{folder.Path(), 1};
  FlockNetwork second{folder.Path(), 2};
  FlockNetwork third{folder.Path(), 3};
  ChildProcess holder{[&] {
    if (Lock(first, {"\6CBMAST", "\6CBHIST"})) ChildProcess::Freeze();
  }};
  holder.AwaitFreeze();

  const auto start = std::chrono::steady_clock::now();
  // CBCTRL is free but CBMAST is held, so the set fails, and only after two ticks, at least 109
  // ms.
  EXPECT_FALSE(Lock(second, {"\6CBCTRL", "\6CBMAST"}, 2));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds{109});
  EXPECT_TRUE(Lock(third, {"\6CBCTRL"})) << "a station that failed keeps none of its set";

  holder.Kill();
  // The names logged earlier still stand. The kill freed CBMAST, but the third station has CBCTRL
  // until it clears its set.
  EXPECT_FALSE(second.LockLogicalRecordSet(0));
  third.ClearLogicalRecordSet();
  EXPECT_TRUE(second.LockLogicalRecordSet(0));
}

TEST(FlockNetwork, ReportsALockFileThatCannotBeMade) {
  const TemporaryFolder folder;
  FlockNetwork network{folder.Path() + "missing/", 1};
  EXPECT_FALSE(network.LogLogicalRecord("\6CBMAST"));
  EXPECT_FALSE(network.NetFileLock("ZQTRANS", true));
}

}  // namespace
}  // namespace checkbook
