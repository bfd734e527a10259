/*
 * Hands out deposit numbers by counting up from the stored start and skipping those already on a
 * deposit.
 */
#include "programs/opnitems/deposit_numbers.h"

#include <algorithm>
#include <set>

#include "files/transaction_number.h"

namespace checkbook {
namespace {

std::string NumberText(std::int64_t number) {
  return PadLeft(FormatNumber(number), TransactionNumberWidth);
}

}  // namespace

void DepositNumbers::StartAt(std::string_view stored_next_number) {
  first_ = std::max<std::int64_t>(WholeNumber(stored_next_number), 1);
  // One below the first means that none is given out yet.
  last_ = first_ - 1;
}

std::string DepositNumbers::TakeNextTransactionNumber(const BeginningItems& items,
                                                      const LaterItems& later) {
  std::set<std::int64_t> in_use;
  const auto note = [&in_use](const OpenItemRecord& item) {
    if (item.IsDeposit()) in_use.insert(WholeNumber(item.TransactionNumber()));
  };
  std::ranges::for_each(items, note);
  std::ranges::for_each(later, note);
  // With last_ at 99 and deposits 100 and 101 present, the search ends at 102. When the numbers
  // run out, last_ stays put, so a later call searches again.
  std::int64_t number = last_ + 1;
  while (in_use.contains(number)) ++number;
  run_out_ = number > LastTransactionNumber;
  if (run_out_) return "";
  last_ = number;
  return NumberText(number);
}

void DepositNumbers::ReturnTransactionNumber(std::string_view number) {
  // The test for last_ > 0 keeps a number that reads as 0 from taking last_ below zero.
  if (last_ > 0 && WholeNumber(number) == last_) --last_;
}

std::string DepositNumbers::LastGivenOut() const {
  return last_ >= first_ ? NumberText(last_) : "";
}

}  // namespace checkbook
