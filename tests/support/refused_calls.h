#pragma once

#include <initializer_list>

namespace checkbook {

// From now on, in this process and in every program that it starts, each of these system calls
// fails with `system_error` before it is made, as under the seccomp filter of a container. There is
// no way back, so only a ChildProcess may call this.
void RefuseSystemCalls(std::initializer_list<long> calls, int system_error);

}  // namespace checkbook
