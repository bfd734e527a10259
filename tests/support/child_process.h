#pragma once

#include <sys/types.h>

#include <functional>

namespace checkbook {

// A forked copy of the test that does some work and ends: a station that can really be killed.
// Fork it while no Station is running and no file is open, since neither survives a fork.
class ChildProcess {
 public:
  enum Outcome { Finished, Failed, Killed };  // Failed: an exception, or an expectation

  explicit ChildProcess(const std::function<void()>& work);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Kill(); }

  // The work calls Freeze to stop for good with all that it holds; AwaitFreeze waits for that.
  static void Freeze();
  void AwaitFreeze() const;

  Outcome Wait();
  void Kill();

 private:
  pid_t id_;
};

}  // namespace checkbook
