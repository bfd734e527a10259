#pragma once

#include <atomic>
#include <cerrno>
#include <functional>
#include <string>

namespace checkbook {

// While it lives, counts the changes that this process makes to the files in and below a folder
// (every write, sync, truncation, deletion, link and rename, by any thread, through SQLite or not)
// and strikes at the n-th. Only one can live at a time. To try every point of some work:
//
//   for (int n = 1, struck = true; struck; ++n) {
//     TestCompany company;
//     struck = FailingDisk::Run(company.Path(), n, fault, [&] { ... });
//     ... check the company's files ...
//   }
class FailingDisk {
 public:
  enum Fault {
    FailOnce,     // the n-th change fails
    FailForGood,  // so does every later one
    KillProcess,  // the process is killed before the n-th change
  };

  FailingDisk(const std::string& folder, int n, Fault fault, int system_error = EIO);
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;
  ~FailingDisk();

  bool HasStruck() const { return changes_ >= n_; }

  // Does the work on such a disk, and tells whether the fault struck. For KillProcess the work runs
  // in a ChildProcess: it must make its own Station, and can hand nothing back but files.
  static bool Run(const std::string& folder, int n, Fault fault, const std::function<void()>& work);

  // For the system calls that this module stands in front of. Sets `errno` when it returns true.
  static bool Refuses(const char* path);
  static bool Refuses(int descriptor);

 private:
  std::string folder_;
  int n_;
  Fault fault_;
  int system_error_;
  std::atomic<int> changes_ = 0;
};

}  // namespace checkbook
