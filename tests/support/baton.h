#pragma once

#include <condition_variable>
#include <mutex>

namespace checkbook {

// Lets a test and the thread of its program take turns, so that only one of them ever runs.
class Baton {
 public:
  enum Holder { Test, Program };

  void PassTo(Holder holder) {
    const std::lock_guard lock{mutex_};
    holder_ = holder;
    passed_.notify_all();
  }

  void WaitAs(Holder holder) {
    std::unique_lock lock{mutex_};
    passed_.wait(lock, [&] { return holder_ == holder; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable passed_;
  Holder holder_ = Test;
};

}  // namespace checkbook
