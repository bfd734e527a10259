#pragma once

#include <csignal>
#include <initializer_list>

namespace checkbook {

inline sigset_t SignalSet(std::initializer_list<int> numbers) {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : numbers) sigaddset(&set, number);
  return set;
}

}  // namespace checkbook
