#include "suite/company/record_exchange.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "suite/system/command_error.h"
#include "support/records.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// A stream on which something else happens when it is first read or written.
class SlowStream final : public std::streambuf {
 public:
  explicit SlowStream(std::function<void()> meanwhile) : meanwhile_{std::move(meanwhile)} {}

 private:
  int_type underflow() override { return overflow(traits_type::eof()); }
  int_type overflow(int_type character) override {
    if (meanwhile_) std::exchange(meanwhile_, nullptr)();
    return character;
  }

  std::function<void()> meanwhile_;
};

class RecordExchangeTest : public testing::Test {
 protected:
  // What is wrong; empty when the lines were loaded.
  std::string Load(std::string_view file, const std::string& text, LoadMode mode = LoadMode::Add) {
    std::istringstream lines{text};
    try {
      LoadRecords(company.Path(), file, lines, mode);
    } catch (const CommandError& error) {
      return error.what();
    }
    return "";
  }

  std::string Dump(std::string_view file) {
    std::ostringstream lines;
    DumpRecords(company.Path(), file, lines);
    return lines.str();
  }

  TestCompany company;
};

TEST_F(RecordExchangeTest, StoresCodePage437AndDumpsFullLinesInKeyOrder) {
  std::string widest = "3000.00";
  for (int count = 0; count < 38; ++count) widest += "░";
  EXPECT_EQ(Load("GLACCTNN", "2000.00Café\n\n" + widest + "\n1000.00Cash"), "");
  EXPECT_EQ(company.Images("GLACCTNN").at(1), Fit("2000.00Caf\x82", 45));
  EXPECT_EQ(Dump("GLACCTNN"),
            Join("1000.00Cash", Blanks(34), "\n2000.00Café", Blanks(34), '\n', widest, '\n'));

  EXPECT_EQ(Load("GLACCTNN", "2000.00Bar\n", LoadMode::Replace), "");
  EXPECT_THAT(company.Images("GLACCTNN"), ElementsAre(StartsWith("2000.00Bar")));
}

TEST_F(RecordExchangeTest, NamesTheBadLineAndLoadsNothing) {
  Load("GLACCTNN", "1000.00Cash\n");
  const std::string before = Dump("GLACCTNN");
  const std::pair<std::string, const char*> cases[] = {
      {std::string(46, 'x'), "too long"},
      {std::string(100'000, 'x'), "too long"},
      {"3000.00\tTab", "control character"},
      {"3000.00Return\r", "control character"},
      {Join("3000.00", '\0'), "control character"},
      {"3000.00☺", "control character"},
      {"3000.00€", "code page 437"},
      {"3000.00\xFF", "UTF-8"},
      {"2000.00Again", "repeats"},
  };
  for (const auto& [line, problem] : cases) {
    for (const LoadMode mode : {LoadMode::Add, LoadMode::Replace}) {
      EXPECT_THAT(Load("GLACCTNN", "2000.00Good\n\n" + line + "\n4000.00Good\n", mode),
                  testing::AllOf(StartsWith("line 3: "), HasSubstr(problem)));
      EXPECT_EQ(Dump("GLACCTNN"), before);
    }
  }
  EXPECT_THAT(Load("GLACCTNN", "1000.00On file\n"), StartsWith("line 1: repeats"));
}

TEST_F(RecordExchangeTest, ChecksClassDatesAndAmountOfAPostRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"WR0000001880229880301      100.00Sound", ""},
      {"DV00000018802298803015", ""},
      {"DA0000001880229880301999999999.99", ""},
      {"XR0000001880229880301      100.00", "class"},
      {"WV0000001880229880301      100.00", "void"},
      {"WR0000001890229890301      100.00", "transaction date"},
      {"WR0000001880229            100.00", "effective date"},
      {"WR0000001880229880301", "amount"},
      {"WR0000001880229880301     -100.00", "amount"},
      {"WR0000001880229880301    1,000.00", "amount"},
      {"WR0000001880229880301     100.005", "amount"},
      {"WR0000001880229880301  1000000000", "amount"},
  };
  for (const auto& [line, problem] : cases) {
    const std::string answer = Load("CBPOST", Join("1000.00", line, '\n'));
    EXPECT_THAT(answer, HasSubstr(problem)) << line;
    EXPECT_EQ(answer.empty(), *problem == '\0') << line << ": " << answer;
  }
  EXPECT_EQ(company.Images("CBPOST").size(), 3U);
}

TEST_F(RecordExchangeTest, RefusesADeliveryCutOffInAnAmountAndPeriodsThatAreNone) {
  const std::string check = "1000.00WR0002047880315880315      312.50";
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"CBPOST", check, ""},
      {"CBPOST", check.substr(0, 36), "cut off"},
      {"CBPOST", check.substr(0, 39), "cut off"},
      {"CB2GL", "1000.008803      100.00       2", "cut off"},
      {"GLCTL", Blanks(46) + "8812", ""},
      {"GLCTL", Blanks(46) + "abcd8803", "period"},
      {"GLCTL", Blanks(46) + "88038813", "period"},
  };
  for (const auto& [file, line, problem] : cases) {
    const std::string answer = Load(file, line);
    EXPECT_THAT(answer, HasSubstr(problem)) << line;
    EXPECT_EQ(answer.empty(), *problem == '\0') << line << ": " << answer;
  }
}

TEST_F(RecordExchangeTest, LoadsADumpOfEveryVariedNumber) {
  std::vector<CheckbookMasterRecord> items;
  for (int code = 'A'; code <= 255; ++code) {
    items.push_back(Item({.number = Join('0', static_cast<char>(code), "01002")}));
  }
  company.Add(items);
  EXPECT_EQ(Load("CBMAST", Dump("CBMAST"), LoadMode::Replace), "");
  EXPECT_EQ(company.All<CheckbookMasterRecord>(), items);
}

TEST_F(RecordExchangeTest, TheBankAccountsNeverPass250) {
  std::string accounts;
  for (int index = 0; index < 250; ++index) accounts += FormatNumber(1000 + index) + ".00\n";
  EXPECT_EQ(Load("CBCTRL", accounts), "");
  EXPECT_EQ(Load("CBCTRL", accounts, LoadMode::Replace), "");

  company.Delete(company.All<BankControlRecord>().front());
  EXPECT_THAT(Load("CBCTRL", "2000.00\n2001.00\n"), StartsWith("line 2: makes more than 250"));
  EXPECT_EQ(company.Images("CBCTRL").size(), 249U);
}

TEST_F(RecordExchangeTest, StationsWriteWhileAStreamIsSlow) {
  SlowStream input{[&] { company.Add(BankAccount()); }};
  std::istream in{&input};
  LoadRecords(company.Path(), "CBCTRL", in, LoadMode::Add);

  SlowStream output{[&] { company.Add(BankAccount({.account = "1010.00"})); }};
  std::ostream out{&output};
  DumpRecords(company.Path(), "CBCTRL", out);
  EXPECT_EQ(company.Images("CBCTRL").size(), 2U);
}

TEST_F(RecordExchangeTest, NoFailurePassesForSuccess) {
  company.Add(BankAccount());
  std::iostream broken{nullptr};
  EXPECT_THROW(LoadRecords(company.Path(), "CBCTRL", broken, LoadMode::Replace), CommandError);
  EXPECT_THROW(DumpRecords(company.Path(), "CBCTRL", broken), CommandError);
  EXPECT_EQ(company.Images("CBCTRL").size(), 1U);

  EXPECT_THAT(Load("../CBCTRL", ""), HasSubstr("there is no data file"));
  std::filesystem::remove(company.Path() + "CB2GL.DAT");
  EXPECT_THAT(Load("CB2GL", "", LoadMode::Replace), HasSubstr("CB2GL: The file is missing"));
  WriteFile(company.Path() + "COMPANY.DB", std::string(8192, 'x'));
  EXPECT_THAT(Load("CBCTRL", ""), HasSubstr("COMPANY.DB: The file is damaged"));
}

}  // namespace
}  // namespace checkbook
