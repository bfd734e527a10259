#pragma once

#include <chrono>
#include <thread>

namespace checkbook {

// Calls `attempt` until it returns true or `patience` has run out; at least once. The system has
// no way to wait for a lock with a time limit.
template <typename Attempt>
bool RetryFor(std::chrono::milliseconds patience, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!attempt()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{5});
  }
  return true;
}

}  // namespace checkbook
