#include <gmock/gmock.h>

#include <sstream>

#include "reports/report_parameters.h"
#include "suite/company/record_exchange.h"
#include "support/child_process.h"
#include "support/records.h"
#include "support/station.h"
#include "system/consistent_books.h"

// Stations that really work at the same time, each in a process of its own.

namespace checkbook {
namespace {

constexpr int EntriesPerClerk = 25;
constexpr int Deliveries = 25;

// Both clerks are proposed the same numbers, and the slower one has to ask for another.
void TakeAnotherNumberUntilFree(Station& station, std::string_view keys_after_number) {
  constexpr Position TypeField{4, 35};
  constexpr Position NumberField{4, 72};
  while (station.Row(20).find("already exists") != std::string::npos) {
    while (station.Cursor() != NumberField) {
      station.Press(station.Cursor() == TypeField ? KeyEnter : KeyUp);
    }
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
    TakeAnotherNumberUntilFree(station, "<Enter*7>");
    station.Type(Join("<Enter*3>", amount, "<Enter>Sales<Enter*2>4000<Enter*2>", amount, "<F9>"));
    TakeAnotherNumberUntilFree(station, "<F9>");
  }
}

void PostEverything(const TestCompany& company, int station_number) {
  Station station{company, station_number};
  station.SelectAccount();
  station.block.RunParameter = "10";
  station.Start("DWLEDGR");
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
  }
}

// In the middle of a change, of marking, and at the questions before a posting and a close.
void SitAtPrompts(const TestCompany& company) {
  const std::tuple<const char*, const char*, const char*> places[] = {
      {"BANKDEF", "0", "<F4><F9><F2>New name"},
      {"CLEARING", "2", "+"},
      {"XFERSIN", "10", ""},
      {"FINALIZE", "30", ""}};
  std::deque<Station> stations;
  for (const auto& [program, step, keys] : places) {
    Station& station = stations.emplace_back(company, 10 + static_cast<int>(stations.size()));
    station.SelectAccount();
    station.block.RunParameter = step;
    station.block.ReportParameters = ReportAccountHeading(BankAccount(), 78) + "033188";
    station.block.SystemSettings.BalancedFlag() = "Y";
    station.Start(program);
    station.Type(keys);
    if (!station.IsWaiting()) throw std::logic_error{station.Text()};
  }
  ChildProcess::Freeze();
}

template <typename Record>
std::vector<std::int64_t> DollarsIn(const TestCompany& company) {
  std::vector<std::int64_t> dollars;
  for (const Record& record : company.All<Record>())
    dollars.push_back(WholeNumber(record.Amount()));
  std::sort(dollars.begin(), dollars.end());
  return dollars;
}

TEST(SeveralStations, NothingIsLostOrDoubledAndNobodyWaitsForAPrompt) {
  TestCompany company;
  company.InstallGeneralLedger({"1000.00", "4000.00"});
  company.Add(BankAccount());
  const CheckbookMasterRecord to_mark = Item({.number = "0000001", .amount = "1.00"});
  company.Add(to_mark);
  company.Add(HistoryOf(to_mark));

  const ChildProcess idlers{[&] { SitAtPrompts(company); }};
  idlers.AwaitFreeze();
  ChildProcess first_clerk{[&] { EnterDeposits(company, 1, 101); }};
  ChildProcess second_clerk{[&] { EnterDeposits(company, 2, 201); }};
  ChildProcess payables{[&] { DeliverChecks(company); }};
  ChildProcess poster{[&] {
    for (int round = 0; round < 10; ++round) PostEverything(company, 3);
  }};
  for (ChildProcess* station : {&first_clerk, &second_clerk, &payables, &poster}) {
    EXPECT_EQ(station->Wait(), ChildProcess::Finished);
  }
  ExpectConsistentBooks(company);
  PostEverything(company, 3);

  std::vector<std::int64_t> expected{1};
  for (const auto& [first, count] :
       {std::pair{101, EntriesPerClerk}, {201, EntriesPerClerk}, {1001, Deliveries}}) {
    for (int dollars = first; dollars < first + count; ++dollars) expected.push_back(dollars);
  }
  EXPECT_EQ(DollarsIn<CheckbookMasterRecord>(company), expected);
  EXPECT_EQ(DollarsIn<HistoryRecord>(company), expected);
  EXPECT_THAT(company.Images("CBPOST"), testing::IsEmpty());
  ExpectConsistentBooks(company);
}

}  // namespace
}  // namespace checkbook
