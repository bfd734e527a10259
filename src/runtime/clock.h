/*
 * Supplies local date and time together, so that midnight cannot fall between two readings.
 */
#pragma once

#include "runtime/interface.h"

namespace checkbook {

struct LocalTime {
  int year = 0;  // with its century
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

class Clock : public Interface {
 public:
  virtual LocalTime Now() const = 0;
};

}  // namespace checkbook
