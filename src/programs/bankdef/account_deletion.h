#pragma once

#include <string>

#include "files/data_files.h"

namespace checkbook {

// Deletes the bank account in the control buffer together with its items, post records and
// history: all of it or nothing, and no kind of record that the user has not agreed to lose.
class AccountDeletion {
 public:
  AccountDeletion(DataFiles& files, Console& console) : files_{files}, console_{console} {}

  // Tells the user what would go with the account, and asks. False when the user declines, when an
  // item of the account is not posted yet, or when an unposted transfer names the account.
  bool Confirm();

  // The outcome of deleting the control record, which must be current. If other stations have
  // brought about another situation than the one confirmed, Confirm runs again; when it then says
  // no, the outcome is StatusNoRecord.
  Status DeleteAccountRecords();

 private:
  struct Dependents {
    bool unposted = false;
    bool master = false;
    bool post = false;
    bool history = false;
    std::string transfer_from;  // the account of an unposted transfer that names this one

    bool operator==(const Dependents&) const = default;
  };

  Dependents FindDependents();
  bool AskAboutDependents();
  void ShowDeletionNotice(int row, std::string_view text);

  DataFiles& files_;
  Console& console_;
  Dependents confirmed_;
};

}  // namespace checkbook
