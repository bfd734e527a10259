/*
 * Builds a seccomp filter from a list of system call numbers and installs it. The filter loads the
 * number of the call, has a compare and a refusal for each listed call, and ends by allowing the
 * rest.
 */
#include "support/refused_calls.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace checkbook {

void RefuseSystemCalls(std::initializer_list<long> calls, int system_error) {
  std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  for (const long call : calls) {
    // A match goes on to the next instruction, the refusal; anything else skips that one and lands
    // on the next compare or the final allow.
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
    filter.push_back(
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<unsigned>(system_error) & SECCOMP_RET_DATA)));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  // The kernel copies the filter when it is set, so the vector need not outlive this function.
  const sock_fprog program{.len = static_cast<unsigned short>(filter.size()),
                           .filter = filter.data()};
  // Without privileges, a filter may only be set by a process that can gain none.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    throw std::runtime_error{"cannot set a seccomp filter"};
  }
}

}  // namespace checkbook
