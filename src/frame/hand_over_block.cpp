/*
 * Scans the return path from its second entry for one that is not positive, and clears the entry
 * before it.
 */
#include "frame/hand_over_block.h"

namespace checkbook {

void DropLastReturnEntry(HandOverBlock& block) {
  std::size_t end = 1;
  while (end + 1 < block.ReturnPath.size() && block.ReturnPath[end] > 0) ++end;
  block.ReturnPath[end - 1] = 0;
}

}  // namespace checkbook
