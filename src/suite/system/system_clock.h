/*
 * Reads the system time as local calendar fields, so a tm_year of 124 and tm_mon of 0 give 2024
 * and 1.
 */
#pragma once

#include <ctime>

#include "runtime/clock.h"

namespace checkbook {

class SystemClock final : public Clock {
 public:
  LocalTime Now() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
  }
};

}  // namespace checkbook
