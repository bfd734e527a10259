/*
 * Common ground for tests of DWENTRY: a company with three bank accounts, a station, and helpers
 * in three groups. Some build key strings that are joined and passed to Open, some store entries
 * directly, and some read back the records or fixed places on the screen. InstallLedger has to
 * come before Open if the program is to start with a ledger.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/records.h"
#include "support/station.h"

namespace checkbook {

// Bank account 1000.00 is selected. 1010.00 is another, and 1020.00 is in initial mode.
class DwentryTest : public testing::Test {
 protected:
  DwentryTest() {
    company.Add(std::vector{BankAccount(), BankAccount({.account = "1010.00"}),
                            BankAccount({.account = "1020.00", .initial_mode = true})});
    station.SelectAccount();
  }

  // The ledger's accounts are the three bank accounts and two more, 4000.00 and 5000.00, for the
  // other side of an entry.
  void InstallLedger(std::string_view first_open_period = "8801") {
    company.InstallGeneralLedger({"1000.00", "1010.00", "1020.00", "4000.00", "5000.00"},
                                 first_open_period);
    station.block.GLInstalled = true;
  }

  void Open(std::string_view keys) {
    station.Start("DWENTRY");
    station.Type(keys);
  }

  // An entry of 03/15/88, up to the first account of the window.
  static std::string Header(std::string_view type, std::string_view amount,
                            std::string_view number = "") {
    return Join(type, "<Enter>", number, "<Enter>n<Enter>3<Enter>88<Enter><Enter>15<Enter*5>",
                amount, "<Enter>Item<Enter*2>");
  }
  static std::string Credit(std::string_view account, std::string_view amount) {
    return Join(account, "<Enter*2>", amount, "<Enter*2>");
  }

  // Credits of 1.00, 2.00 and so on.
  static std::string Credits(int count) {
    std::string keys;
    for (int line = 1; line <= count; ++line) keys += Credit("4000", FormatNumber(line));
    return keys;
  }

  // Finds the first entry, and changes it as far as the first account of the window.
  static constexpr std::string_view ChangeFirstEntry = "<F4><F9><F2><Enter*12>";

  // Stores an unposted entry with that many credits of 1.00.
  CheckbookMasterRecord AddEntry(ItemFacts facts, int credits = 1) {
    const std::string amount = FormatNumber(credits) + ".00";
    facts.flags = "NN ";
    facts.amount = amount;
    const CheckbookMasterRecord entry = Item(facts);
    std::vector lines{Line(entry, {.line = "000", .account = facts.account, .debit = amount})};
    for (int line = 1; line <= credits; ++line) {
      lines.push_back(Line(entry, {.line = ZeroFilled(line, 3), .credit = "1.00"}));
    }
    company.Add(entry);
    company.Add(lines);
    return entry;
  }

  std::vector<CheckbookMasterRecord> Entries() const {
    return company.All<CheckbookMasterRecord>();
  }

  // "001 4000.00 debit/credit", by account and line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const GlDistributionRecord& line : company.All<GlDistributionRecord>()) {
      lines.push_back(Join(line.LineNumber(), ' ', line.DistributionAccount(), ' ',
                           Trim(line.DebitAmount()), '/', Trim(line.CreditAmount())));
    }
    return lines;
  }

  // Read from the file and not from the screen. The first account is 1000.00, the one selected.
  std::string LastNumber() const {
    return company.All<BankControlRecord>().front().NextTransactionNumber().Text();
  }

  std::string Message() const { return station.TextAt(20, 48, 31); }
  std::string Number() const { return station.TextAt(4, 72, 7); }
  // Two figures side by side in row 21, without their padding, in the form "6.00/6.00".
  std::string Totals() const {
    return Join(Trim(station.TextAt(21, 16, 14)), '/', Trim(station.TextAt(21, 31, 14)));
  }
  // Counts from the window's heading: row 1 is screen row 14.
  std::string CreditInRow(int row) const {
    return std::string{Trim(station.TextAt(13 + row, 33, 12))};
  }

  // Declared before the station, which refers to it and so must be built after it and destroyed
  // first.
  TestCompany company;
  Station station{company};
};

}  // namespace checkbook
