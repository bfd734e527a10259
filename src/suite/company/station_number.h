#pragma once

#include <string>

#include "suite/system/descriptor.h"

namespace checkbook {

// The lowest number that no other station of the company holds. It is held by a lock on a file in
// the "locks" folder, for as long as this object, or its process, lives.
class StationNumber {
 public:
  // Raises CommandError; without a network also when another station is at work.
  StationNumber(const std::string& data_path, bool network);

  int Value() const { return value_; }

 private:
  Descriptor company_lock_;
  Descriptor number_lock_;
  int value_ = 0;
};

}  // namespace checkbook
