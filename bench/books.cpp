/*
 * Makes a company for the benchmark by running the real command: `init` creates it, then one
 * `load` for each file takes in generated lines. What a line holds follows from its index alone,
 * so two runs of one size get the same books. The line makers go through WriteLines, which writes
 * them to one scratch file in the folder; callers who ask for more input later get that same file.
 */
#include "books.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "frame/system_record.h"
#include "support/records.h"
#include "timed_command.h"

namespace checkbook {
namespace {

constexpr int LinesPerEntry = 3;
constexpr int IncomeAccounts = 200;

std::string AccountNumber(int number) { return FormatNumber(number) + ".00"; }

// Scatters neighbouring indexes, so that dates and accounts do not follow the order of the numbers.
int Scattered(int index, int limit) {
  // The product wraps in 32 bits without sign, and the division drops its low eight bits. Index 1
  // of 31 gives 10,368,889 % 31 = 9, so DateOf(1) is "880310".
  return static_cast<int>(static_cast<unsigned>(index) * 2'654'435'761U / 256 %
                          static_cast<unsigned>(limit));
}

// A different number for every index below 9,000,000, in no order.
int Shuffled(int index) { return static_cast<int>(std::int64_t{index} * 7'654'321 % 9'000'000); }

std::string DateOf(int index) { return "8803" + ZeroFilled(1 + Scattered(index, 31), 2); }

CheckbookMasterRecord Deposit(int index) {
  return Item({.number = ZeroFilled(index + 1, 7), .flags = "NN ", .date = DateOf(index)});
}

std::string DistributionLine(int entry, int line) {
  if (line == 0) {
    return Line(Deposit(entry), {.line = "000", .account = "1000.00", .debit = "100.00"})
        .Image()
        .Text();
  }
  const std::string account = AccountNumber(4000 + Scattered(entry + line, IncomeAccounts));
  return Line(Deposit(entry), {.line = ZeroFilled(line, 3), .account = account, .credit = "50.00"})
      .Image()
      .Text();
}

std::string Check(int index) {
  return PostRecord({.account = "1001.00",
                     .kind = "WR",
                     .number = ZeroFilled(index + 1, 7),
                     .date = DateOf(index)})
      .Image()
      .Text();
}

std::string LedgerControl(int /*index*/) {
  GlControlRecord control;
  control.GlFirstOpenPeriod() = control.GlFuturePeriodBase() = "8803";
  control.GlAccountMask() = "9998.99";
  return control.Image().Text();
}

}  // namespace

BenchBooks::BenchBooks(std::string folder, int entries)
    : folder_{std::move(folder)}, entries_{entries} {
  // Whatever the folder held is deleted, so it must belong to the benchmark alone.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  TimedCommand{{"init", Company()}}.UntilExit();
  Load("GLCTL", 1, LedgerControl);
  Load("GLACCTNN", 4000,
       [](int n) { return GlAccount(AccountNumber(1000 + n), "Account").Image().Text(); });
  Load("CBCTRL", MaxBankAccounts,
       [](int n) { return BankAccount({.account = AccountNumber(1000 + n)}).Image().Text(); });
  Load("CBMAST", entries, [](int n) { return Deposit(n).Image().Text(); });
  Load("CBGLDET", entries * LinesPerEntry,
       [](int n) { return DistributionLine(n / LinesPerEntry, n % LinesPerEntry); });
  Load("CBPOST", entries, Check);
}

BenchBooks::~BenchBooks() {
  // The form with an error code does not throw, which would end the program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Money BenchBooks::EndingBalance() const {
  // Deposit(0) can stand for all of them, since deposits differ only in number and date.
  return Money::Parse(BankAccount().EndingStatementBalance()) +
         Money::FromCents(SignedAmount(Deposit(0)).Cents() * entries_);
}

std::string BenchBooks::ChecksToLoad(int count) const { return WriteLines(count, Check); }

std::string BenchBooks::LinesToLoad(int count) const {
  // Each of its own entry: two unposted lines of one entry with one number would be refused.
  return WriteLines(count, [](int n) { return DistributionLine(Shuffled(n), 1); });
}

std::string BenchBooks::WriteLines(int count, const LineMaker& line) const {
  // Each call overwrites the file before, so a command must have read its input before the next
  // call. Load therefore waits for the exit.
  std::string path = folder_ + "/lines.txt";
  std::ofstream file{path};
  for (int index = 0; index < count; ++index) file << line(index) << '\n';
  return path;
}

void BenchBooks::Load(const std::string& file, int count, const LineMaker& line) const {
  TimedCommand{{"load", Company(), file}, WriteLines(count, line)}.UntilExit();
}

}  // namespace checkbook
