#pragma once

#include <functional>
#include <string>

#include "frame/decimal.h"

namespace checkbook {

// A company on the real disk, made with the `checkbook` command and removed with this object. It
// has 250 bank accounts. The first holds that many unposted deposits of March 1988, of three lines
// each, and as many checks from payables wait for the second.
class BenchBooks {
 public:
  BenchBooks(std::string folder, int entries);
  BenchBooks(const BenchBooks&) = delete;
  BenchBooks& operator=(const BenchBooks&) = delete;
  ~BenchBooks();

  std::string Company() const { return folder_ + "/company"; }

  // Of a statement that shows every deposit.
  Money EndingBalance() const;

  // The path of a file for `checkbook load`: checks as payables writes them, or, as the worst
  // case, distribution lines in the order of neither key.
  std::string ChecksToLoad(int count) const;
  std::string LinesToLoad(int count) const;

 private:
  using LineMaker = std::function<std::string(int index)>;

  std::string WriteLines(int count, const LineMaker& line) const;
  void Load(const std::string& file, int count, const LineMaker& line) const;

  std::string folder_;
  int entries_;
};

}  // namespace checkbook
