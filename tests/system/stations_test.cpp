/*
 * Lets two clerks, a supplier of checks and a poster work on one company at the same time, while
 * another process sits frozen at five prompts. Each deposit and check has an amount of its own, so
 * the sorted amounts in the items and in the history show whether one was lost or doubled. The
 * clerks and the supplier wait at certain points until the poster has caught up with them. A file
 * named closing-time ends the poster's rounds once the others are done, and a last posting takes
 * in what remains.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "reports/report_parameters.h"
#include "suite/company/record_exchange.h"
#include "support/child_process.h"
#include "support/records.h"
#include "support/station.h"
#include "system/consistent_books.h"

// Stations that really work at the same time, each in a process of its own.

namespace checkbook {
namespace {

// The clerks begin at 101 and 201 dollars, so above 100 entries their amounts would overlap and no
// longer tell the entries apart.
constexpr int EntriesPerClerk = 25;
constexpr int Deliveries = 25;

// Sorted, because AwaitPostingOf searches by halves and the test compares with an ascending list.
template <typename Record>
std::vector<std::int64_t> DollarsIn(const TestCompany& company) {
  std::vector<std::int64_t> dollars;
  for (const Record& record : company.All<Record>()) {
    dollars.push_back(WholeNumber(record.Amount()));
  }
  std::sort(dollars.begin(), dollars.end());
  return dollars;
}

// Called in the midst of a station's work, so that postings fall within it however the processes
// are scheduled. The deadline only keeps a failed poster from hanging the test.
void AwaitPostingOf(const TestCompany& company, std::int64_t dollars) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes{3};
  // Reads the history anew each time, since another process writes it.
  while (!std::ranges::binary_search(DollarsIn<HistoryRecord>(company), dollars)) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error{"nobody posts"};
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

// Both clerks are proposed the same numbers, and the slower one has to ask for another.
void TakeAnotherNumberUntilFree(Station& station, std::string_view keys_after_number) {
  constexpr Position TypeField{4, 35};
  constexpr Position NumberField{4, 72};
  // Repeats, because the other clerk may have taken the next number as well.
  while (station.Row(20).find("already exists") != std::string::npos) {
    // Goes back with Up until the cursor is on the number; from the type field, Enter leads
    // forward to it.
    while (station.Cursor() != NumberField) {
      station.Press(station.Cursor() == TypeField ? KeyEnter : KeyUp);
    }
    // The space asks for another number, and the keys that follow repeat the way to where the
    // caller was.
    station.Type(Join(' ', keys_after_number));
  }
}

// Deposits of `first_amount` dollars, one dollar more, and so on.
void EnterDeposits(const TestCompany& company, int station_number, int first_amount) {
  Station station{company, station_number};
  station.SelectAccount();
  station.Start("DWENTRY");
  station.Type("<F1>");
  for (int entry = 0; entry < EntriesPerClerk; ++entry) {
    const std::string amount = FormatNumber(first_amount + entry);
    station.Type("d<Enter*2>n<Enter*4>15<Enter*2>");
    // A number can turn out to be taken here, or only at F9 below if the other clerk stores it in
    // the meantime. The keys to repeat differ, so both places are handled.
    TakeAnotherNumberUntilFree(station, "<Enter*7>");
    station.Type(Join("<Enter*3>", amount, "<Enter>Sales<Enter*2>4000<Enter*2>", amount, "<F9>"));
    TakeAnotherNumberUntilFree(station, "<F9>");
    // With 25 entries this is entry 12: the clerk who began at 101 waits for 113 to be posted,
    // with 12 deposits still to enter.
    if (entry == EntriesPerClerk / 2) AwaitPostingOf(company, first_amount + entry);
  }
}

void PostEverything(const TestCompany& company, int station_number) {
  Station station{company, station_number};
  station.SelectAccount();
  station.block.RunParameter = "10";
  station.Start("DWLEDGR");
  // The first program needs no key and must hand over to the menu; the second waits for Enter.
  ASSERT_EQ(station.Next(), MenuProgram) << station.Text();
  station.Start("XFERSIN");
  station.Type("<Enter>");
  ASSERT_THAT(station.Text(), testing::HasSubstr("Posting is complete."));
}

// Checks of 1001 dollars, 1002 and so on.
void DeliverChecks(const TestCompany& company) {
  for (int check = 1001; check < 1001 + Deliveries; ++check) {
    const std::string amount = FormatNumber(check) + ".00";
    std::istringstream line{
        PostRecord({.kind = "WR", .number = ZeroFilled(check, 7), .amount = amount})
            .Image()
            .Text()};
    LoadRecords(company.Path(), "CBPOST", line, LoadMode::Add);
    // Waits at 1005, 1010 and so on up to 1025, so this process ends only when its last check has
    // been posted.
    if (check % 5 == 0) AwaitPostingOf(company, check);
  }
}

// In the middle of a change, of an entry, of marking, and at the questions before a posting and a
// close.
void SitAtPrompts(const TestCompany& company) {
  const std::tuple<const char*, const char*, const char*> places[] = {
      {"BANKDEF", "0", "<F4><F9><F2>New name"},
      {"DWENTRY", "0", "<F1>d<Enter*2>n<Enter*4>15<Enter*5>9<Enter>Sales<Enter*2>4000<Enter>"},
      {"CLEARING", "2", "+"},
      {"XFERSIN", "10", ""},
      {"FINALIZE", "30", ""}};
  // A deque leaves its elements where they are when it grows, so the stations already sitting at
  // prompts are not moved.
  std::deque<Station> stations;
  for (const auto& [program, step, keys] : places) {
    // Numbers 10 to 14, apart from 1 to 3, which the working stations use.
    Station& station = stations.emplace_back(company, 10 + static_cast<int>(stations.size()));
    station.SelectAccount();
    station.block.RunParameter = step;
    station.block.ReportParameters = ReportAccountHeading(BankAccount(), 78) + "033188";
    station.block.SystemSettings.BalancedFlag() = "Y";
    station.Start(program);
    station.Type(keys);
    // A station that is not at a prompt would hold nobody up, and the test would prove nothing.
    if (!station.IsWaiting()) throw std::logic_error{station.Text()};
  }
  // Called while the stations still exist, so that they stay in the middle of their work and are
  // not closed down.
  ChildProcess::Freeze();
}

TEST(SeveralStations, NothingIsLostOrDoubledAndNobodyWaitsForAPrompt) {
  TestCompany company;
  company.InstallGeneralLedger({"1000.00", "4000.00"});
  company.Add(BankAccount());
  const CheckbookMasterRecord to_mark = Item({.number = "0000001", .amount = "1.00"});
  company.Add(to_mark);
  company.Add(HistoryOf(to_mark));

  const ChildProcess idlers{[&] { SitAtPrompts(company); }};
  // The others start only when all five prompts are reached, so their work runs against them from
  // the beginning.
  idlers.AwaitFreeze();
  ChildProcess first_clerk{[&] { EnterDeposits(company, 1, 101); }};
  ChildProcess second_clerk{[&] { EnterDeposits(company, 2, 201); }};
  ChildProcess payables{[&] { DeliverChecks(company); }};
  const std::string closing_time = company.Path() + "closing-time";
  ChildProcess poster{[&] {
    while (!std::filesystem::exists(closing_time) && !HasFailure()) PostEverything(company, 3);
  }};
  // The poster has to outlast these three, which wait for its postings; only then may the file
  // that stops it appear.
  for (ChildProcess* station : {&first_clerk, &second_clerk, &payables}) {
    EXPECT_EQ(station->Wait(), ChildProcess::Finished);
  }
  WriteFile(closing_time, "");
  EXPECT_EQ(poster.Wait(), ChildProcess::Finished);
  ExpectConsistentBooks(company);
  // The poster's last round may have begun before the last deposits were stored. Station number 3
  // is free again, as the poster has ended.
  PostEverything(company, 3);

  // The 1 is the item of 1.00 put in at the start. With 101 to 125, 201 to 225 and 1001 to 1025
  // that makes 76 amounts, already in ascending order.
  std::vector<std::int64_t> expected{1};
  for (const auto& [first, count] :
       {std::pair{101, EntriesPerClerk}, {201, EntriesPerClerk}, {1001, Deliveries}}) {
    for (int dollars = first; dollars < first + count; ++dollars) expected.push_back(dollars);
  }
  EXPECT_EQ(DollarsIn<CheckbookMasterRecord>(company), expected);
  EXPECT_EQ(DollarsIn<HistoryRecord>(company), expected);
  // Each delivered check must have been taken out of the file, or a later posting could take it in
  // again.
  EXPECT_THAT(company.Images("CBPOST"), testing::IsEmpty());
  ExpectConsistentBooks(company);
}

}  // namespace
}  // namespace checkbook
