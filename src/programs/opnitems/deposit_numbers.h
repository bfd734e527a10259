#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/opnitems/item_grid.h"

namespace checkbook {

// Gives out the numbers of a run's deposits, right-justified, starting with the control record's
// number itself.
class DepositNumbers {
 public:
  void StartAt(std::string_view stored_next_number);

  // The next number that no deposit among them has; empty once the numbers have run out.
  std::string TakeNextTransactionNumber(const BeginningItems& items, const LaterItems& later);

  // Only the last one given out can be given out again.
  void ReturnTransactionNumber(std::string_view number);

  bool RunOut() const { return run_out_; }

  // For the control record; empty when none was given out.
  std::string LastGivenOut() const;

 private:
  std::int64_t first_ = 1;
  std::int64_t last_ = 0;
  bool run_out_ = false;
};

}  // namespace checkbook
