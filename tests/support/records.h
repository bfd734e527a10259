#pragma once

#include <string_view>

#include "files/checkbook_records.h"
#include "files/suite_records.h"

// Records for fixtures. A test names only what matters to it: Item({.kind = "WR", .amount =
// "40.00"}).

namespace checkbook {

struct AccountFacts {
  std::string_view account = "1000.00";
  std::string_view name = "Operating account";
  std::string_view last_number = "0001001";
  std::string_view statement_date = "880229";
  std::string_view checkbook_balance = "1000.00";
  std::string_view statement_balance = "1000.00";  // beginning, ending and history opening
  bool initial_mode = false;
};
BankControlRecord BankAccount(const AccountFacts& facts = {});

struct ItemFacts {
  std::string_view account = "1000.00";
  std::string_view kind = "DD";  // class and type
  std::string_view number = "0001001";
  std::string_view flags = "NNY";  // cleared, counted, posted
  std::string_view date = "880315";
  std::string_view effective_date;  // the transaction date unless given
  std::string_view amount = "100.00";
  std::string_view description = "Item";
};
CheckbookMasterRecord Item(const ItemFacts& facts = {});
TransferInRecord PostRecord(const ItemFacts& facts = {});

struct LineFacts {
  std::string_view line = "001";
  std::string_view account = "4000.00";
  std::string_view debit;
  std::string_view credit;
};

// A distribution line of the item, posted if the item is.
GlDistributionRecord Line(const CheckbookMasterRecord& item, const LineFacts& facts);

GlAccountRecord GlAccount(std::string_view account, std::string_view description,
                          std::string_view type = "N");

}  // namespace checkbook
