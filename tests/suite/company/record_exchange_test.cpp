/*
 * Loads text lines into a company's files and dumps them back, to pin down which lines are taken
 * and what an error leaves behind. The fixture's Load turns a CommandError into its text, and
 * tables of cases compare that text with a part of the expected message, where an empty one means
 * that the load must succeed. After a refusal the tests look at the file again, since a load has
 * to take all of its lines or none. The later tests hold this against slow and broken streams, a
 * killed process, a read-only disk and damaged files.
 */
#include "suite/company/record_exchange.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "suite/system/command_error.h"
#include "support/child_process.h"
#include "support/failing_disk.h"
#include "support/records.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;
using testing::StartsWith;

// A stream on which something else happens when it is first read or written.
class SlowStream final : public std::streambuf {
 public:
  // The function may use the company's files, which shows whether a load or dump holds them while
  // it waits for its stream.
  explicit SlowStream(std::function<void()> meanwhile) : meanwhile_{std::move(meanwhile)} {}

 private:
  // Reading runs the function too, then reports the end of input, so a load from this stream gets
  // no lines.
  int_type underflow() override { return overflow(traits_type::eof()); }
  // No buffer is ever set, so output arrives here. Returning the character tells the stream that
  // it was written, and the text itself is dropped.
  int_type overflow(int_type character) override {
    // The exchange empties the member before the call, so the function runs once, even if it came
    // back to this stream.
    if (meanwhile_) std::exchange(meanwhile_, nullptr)();
    return character;
  }

  std::function<void()> meanwhile_;
};

// What dump writes, or the error that it gives, with `folder` mounted read-only as a backup may be;
// nothing where the machine does not let a test mount.
std::optional<std::string> DumpFromReadOnlyDisk(const std::string& folder, std::string_view file) {
  // The answer needs a folder of its own, as nothing can be written to the other one once it is
  // read-only.
  const TemporaryFolder outside;
  const std::string answer = outside.Path() + "answer";
  // A child takes the mounts with it when it ends, so neither this process nor the machine keeps
  // them.
  ChildProcess child{[&] {
    const char* const path = folder.c_str();
    // The order matters. The child gets its own mount namespace, and making the mounts private
    // keeps the next ones from spreading out of it. The folder is then bound onto itself, because
    // only a mount point can be remounted, and the read-only flag takes effect in the remount, not
    // in the first bind.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      // Leaving without an answer file is how the parent learns that mounting is not allowed. The
      // child still counts as finished.
      return;
    }
    std::ostringstream lines;
    try {
      DumpRecords(folder, file, lines);
    } catch (const CommandError& error) {
      // An error goes where the lines would have gone, so the caller tells the two apart by the
      // text.
      lines << error.what();
    }
    WriteFile(answer, lines.str());
  }};
  EXPECT_EQ(child.Wait(), ChildProcess::Finished);
  // Told apart from an empty answer file, which is a dump of a file with no records.
  if (!std::filesystem::exists(answer)) return std::nullopt;
  return ReadFile(answer);
}

// Each test gets a fixture, and so a company, of its own. Load hands errors back as text, while
// Dump lets them through, so an unexpected one fails the test.
class RecordExchangeTest : public testing::Test {
 protected:
  // What is wrong; empty when the lines were loaded.
  std::string Load(std::string_view file, const std::string& text, LoadMode mode = LoadMode::Add) {
    std::istringstream lines{text};
    try {
      LoadRecords(company.Path(), file, lines, mode);
    } catch (const CommandError& error) {
      // Just CommandError is turned into text. Anything else that is thrown ends the test as a
      // failure.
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
  // Seven characters and 38 shaded blocks make 45, the full width of a GLACCTNN record. Each block
  // is three bytes in UTF-8 but one in code page 437, so the line fits only if its width is taken
  // after the conversion.
  std::string widest = "3000.00";
  for (int count = 0; count < 38; ++count) widest += "░";
  // The blank line in the middle is passed over, and the last line counts although no line end
  // follows it.
  EXPECT_EQ(Load("GLACCTNN", "2000.00Café\n\n" + widest + "\n1000.00Cash"), "");
  // Records come back in key order, so 2000.00 is second though it was loaded first. The é is the
  // one byte 82 in code page 437.
  EXPECT_EQ(company.Images("GLACCTNN").at(1), Fit("2000.00Caf\x82", 45));
  EXPECT_EQ(Dump("GLACCTNN"),
            Join("1000.00Cash", Blanks(34), "\n2000.00Café", Blanks(34), '\n', widest, '\n'));

  EXPECT_EQ(Load("GLACCTNN", "2000.00Bar\n", LoadMode::Replace), "");
  EXPECT_THAT(company.Images("GLACCTNN"), ElementsAre(StartsWith("2000.00Bar")));
}

TEST_F(RecordExchangeTest, NamesTheBadLineAndLoadsNothing) {
  Load("GLACCTNN", "1000.00Cash\n");
  const std::string before = Dump("GLACCTNN");
  // 46 characters are one more than the record holds. The smiling face is in code page 437, but in
  // the place of a control character, while the euro sign is not in it at all. The last case
  // repeats the key of the good line loaded just before it.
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
      // The bad line is the third because the blank one is counted too. With a good line before
      // and after it, a load that kept what it had read so far, or carried on past the error,
      // would show in the dump.
      EXPECT_THAT(Load("GLACCTNN", "2000.00Good\n\n" + line + "\n4000.00Good\n", mode),
                  testing::AllOf(StartsWith("GLACCTNN, line 3: "), HasSubstr(problem)));
      EXPECT_EQ(Dump("GLACCTNN"), before);
    }
  }
  // Here the key is repeated from a record on file and not from an earlier line.
  EXPECT_THAT(Load("GLACCTNN", "1000.00On file\n"), StartsWith("GLACCTNN, line 1: repeats"));
}

TEST_F(RecordExchangeTest, ChecksClassDatesAndAmountOfAPostRecord) {
  // After the kind and number come two dates and an amount 12 wide. 1988 is a leap year, so 880229
  // is a date and 890229 is none. The amount 999999999.99 fills its field and is taken, while
  // 1000000000 also fits the width but is too large.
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
    // Any text contains an empty one, so the check above passes whatever the answer is when no
    // problem is expected. This one makes sure that such a case loaded and that the others did
    // not.
    EXPECT_EQ(answer.empty(), *problem == '\0') << line << ": " << answer;
  }
  // The three sound lines share account and number and differ in kind, and each is kept.
  EXPECT_EQ(company.Images("CBPOST").size(), 3U);
}

// A record as a helper makes it, with one thing changed.
template <typename Record>
std::string Changed(Record record, const std::function<void(Record&)>& change) {
  // The record was passed by value, so the change does not reach the item that the other cases are
  // built from.
  change(record);
  return record.Image().Text();
}

TEST_F(RecordExchangeTest, ChecksEveryAccountAmountDatePeriodClassAndFlagOfEveryFile) {
  using Account = BankControlRecord;
  using Entry = CheckbookMasterRecord;
  using Distribution = GlDistributionRecord;
  using History = HistoryRecord;
  using Summary = GlPostingSummaryRecord;
  // The entry, distribution and history cases all start from this one sound item, so a refusal can
  // be put down to the one field that a case changes.
  const Entry item = Item();
  const auto account = [](const std::function<void(Account&)>& change) {
    return Changed<Account>(BankAccount(), change);
  };
  const auto entry = [&item](const std::function<void(Entry&)>& change) {
    return Changed<Entry>(item, change);
  };
  const auto line = [&item](const std::function<void(Distribution&)>& change) {
    return Changed<Distribution>(Line(item, {.debit = "100.00"}), change);
  };
  const auto history = [&item](const std::function<void(History&)>& change) {
    return Changed<History>(HistoryOf(item), change);
  };
  const auto summary = [](const std::function<void(Summary&)>& change) {
    Summary record;
    record.GlAccount() = "4000.00";
    record.AccountingPeriod() = "8803";
    record.DebitTotal() = "100.00";  // as a posting adds to it
    return Changed(record, change);
  };
  // File, record and a part of the expected message. Accepted records stay on file for the rest of
  // the loop, so those for one file need keys that differ. Refused bank accounts may keep 1000.00,
  // which the first case has filed, and still the message has to be about the field and not about
  // the repeated key.
  const std::tuple<std::string_view, std::string, const char*> cases[] = {
      // What the programs write.
      {"CBCTRL",
       Changed<Account>(BankAccount({.checkbook_balance = "-50.00", .initial_mode = true}),
                        [](Account& taken_over) { taken_over.StatementDate() = ""; }),
       ""},
      {"CBMAST", entry([](Entry& mirror) {
         // Identity sets account, class, type and number in one go. The number here is T001001, so
         // it need not be all digits.
         mirror.Identity() = "1000.00DTT001001";
         mirror.Amount() = "100.00";
       }),
       ""},
      {"CBMAST", entry([](Entry& taken_in) {
         taken_in.Identity() = "1000.00WR0002047";
         // A blank period is allowed in CBMAST, whereas a CBGLDET line further down is refused for
         // one.
         taken_in.AccountingPeriod() = "";
       }),
       ""},
      {"CBMAST", entry([](Entry& unposted) {
         unposted.TransactionNumber() = "0001002";
         unposted.PostedFlag() = "";
       }),
       ""},
      {"CBGLDET", line([](Distribution&) {}), ""},
      {"CBHIST", history([](History& record) { record.Amount() = "5"; }), ""},
      {"CB2GL", summary([](Summary&) {}), ""},
      {"GLACCTNN", GlAccount("9998.99", "Last").Image().Text(), ""},

      // A close keeps the statement's day in the month where the history starts.
      {"CBCTRL", account([](Account& a) {
         a.BankGlAccount() = "1010.00";
         // February has no 31st, yet this is taken: the history start may have a day from 01 to 31
         // in any month. The statement date has to be a real date, and 880230 is refused for it
         // below.
         a.HistoryStartDate() = "880231";
       }),
       ""},
      // What the layouts allow: a blank amount is 0, and one on the left is read by its value.
      {"CBCTRL", account([](Account& a) {
         a.BankGlAccount() = "1020.00";
         a.CheckbookBalance() = "-50.00";
         a.HistoryOpeningBalance() = "5.00";
       }),
       ""},
      {"CBMAST", entry([](Entry& e) { e.Amount() = ""; }), ""},
      {"CBGLDET", line([](Distribution& l) { l.DebitAmount() = "100.00"; }), ""},
      {"CBGLDET", line([](Distribution& l) {
         // The account may be blank because the line has no amount either. The same blank account
         // is refused below on a line that keeps its 100.00.
         l.DebitAmount() = "";
         l.DistributionAccount() = "";
       }),
       ""},
      {"CBHIST", history([](History& h) { h.Amount() = ""; }), ""},

      {"CBCTRL", account([](Account& a) { a.StatementDate() = "880230"; }),
       "the statement date \"880230\" is neither blank nor a date"},
      {"CBCTRL", account([](Account& a) { a.HistoryRetentionMonths() = "-1"; }),
       "the history retention \"-1\" is neither blank nor a whole number"},
      {"CBCTRL", account([](Account& a) { a.NextTransactionNumber() = "ABCDEFG"; }),
       "the last transaction number \"ABCDEFG\""},
      {"CBCTRL", account([](Account& a) { a.CheckbookBalance() = "       6x.00"; }),
       "the checkbook balance \"6x.00\" is not from -99999999.99"},
      {"CBCTRL", account([](Account& a) { a.EndingStatementBalance() = "      --5.00"; }),
       "the ending statement balance"},
      {"CBCTRL", account([](Account& a) { a.HistoryStartDate() = "881331"; }),
       "the history start date \"881331\" is neither blank nor a date YYMMDD with a day from 01"},
      {"CBCTRL", account([](Account& a) { a.HistoryStartDate() = "880232"; }),
       "the history start date"},
      {"CBCTRL", account([](Account& a) { a.HistoryStartDate() = "880200"; }),
       "the history start date"},
      {"CBCTRL", account([](Account& a) { a.BankGlAccount() = "10X0,00"; }),
       "the bank account \"10X0,00\" is no general-ledger account ####.## from 0001.00 to 9998.99"},
      {"CBCTRL", account([](Account& a) { a.BankGlAccount() = ""; }), "the bank account \"\""},
      {"CBMAST", entry([](Entry& e) { e.Amount() = "6x.00"; }),
       "the amount \"6x.00\" is not from 0.00"},
      {"CBMAST", entry([](Entry& e) { e.Amount() = "     -100.00"; }), "the amount"},
      {"CBMAST", entry([](Entry& e) { e.EntryClass() = "X"; }),
       "the class \"X\" is neither D nor W"},
      {"CBMAST", entry([](Entry& e) { e.EntryType() = "Z"; }), "the type \"Z\""},
      {"CBMAST", entry([](Entry& e) { e.TransactionDate() = "261301"; }),
       "the transaction date \"261301\" is no date"},
      {"CBMAST", entry([](Entry& e) { e.EffectiveDate() = ""; }), "the effective date"},
      {"CBMAST", entry([](Entry& e) { e.AccountingPeriod() = "8813"; }),
       "the accounting period \"8813\" is neither blank nor a period"},
      {"CBMAST", entry([](Entry& e) { e.ClearedFlag() = ""; }),
       "the cleared flag \"\" is neither Y nor N"},
      {"CBMAST", entry([](Entry& e) { e.BalanceUpdatedFlag() = "y"; }), "the balance updated flag"},
      {"CBMAST", entry([](Entry& e) { e.PostedFlag() = "X"; }), "the posted flag"},
      {"CBMAST", entry([](Entry& e) { e.BankGlAccount() = "0000.99"; }), "the bank account"},
      {"CBGLDET", line([](Distribution& l) { l.CreditAmount() = "       6x.00"; }),
       "the credit amount \"6x.00\""},
      {"CBGLDET", line([](Distribution& l) { l.BankGlAccount() = "1000,00"; }), "the bank account"},
      {"CBGLDET", line([](Distribution& l) { l.DistributionAccount() = "4000.0"; }),
       "the ledger account \"4000.0\" is neither blank nor a general-ledger account"},
      {"CBGLDET", line([](Distribution& l) { l.DistributionAccount() = ""; }),
       "the ledger account \"\" is blank on a line with an amount"},
      {"CBGLDET", line([](Distribution& l) { l.LineNumber() = "abc"; }),
       "the line number \"abc\" is not 3 digits"},
      {"CBGLDET", line([](Distribution& l) { l.LineNumber() = " 01"; }), "the line number"},
      {"CBGLDET", line([](Distribution& l) { l.AccountingPeriod() = ""; }),
       "the accounting period"},
      {"CBGLDET", line([](Distribution& l) { l.TransactionDate() = "8803"; }),
       "the transaction date"},
      {"CBGLDET", line([](Distribution& l) { l.GlPostedFlag() = ""; }), "the posted flag"},
      {"CBGLDET", line([](Distribution& l) { l.EntryClass() = "d"; }), "the class"},
      {"CBHIST", history([](History& h) { h.BankGlAccount() = "9999.00"; }), "the bank account"},
      {"CBHIST", history([](History& h) { h.TransactionDate() = "880231"; }),
       "the transaction date"},
      {"CBHIST", history([](History& h) { h.EntryType() = ""; }), "the type"},
      {"CB2GL", summary([](Summary& s) { s.AccountingPeriod() = "8800"; }),
       "the accounting period"},
      {"CB2GL", summary([](Summary& s) { s.DebitTotal() = "1.000"; }), "the debit total"},
      {"CB2GL", summary([](Summary& s) { s.CreditTotal() = "-5.00"; }), "the credit total"},
      {"CB2GL", summary([](Summary& s) { s.GlAccount() = ""; }), "the ledger account"},
      {"CBPOST", PostRecord({.kind = "WX"}).Image().Text(), "the type \"X\""},
      {"CBPOST", PostRecord({.account = "1000 00"}).Image().Text(), "the bank account"},
      {"GLACCTNN", GlAccount("40.00", "Sales").Image().Text(), "the account \"40.00\""},
  };
  for (const auto& [file, record, problem] : cases) {
    // The file grows from case to case, so what counts is the change: one more record after a
    // sound line, and none after a refused one.
    const std::size_t before = company.Images(file).size();
    const std::string answer = Load(file, record + '\n');
    EXPECT_THAT(answer, HasSubstr(problem)) << record;
    EXPECT_EQ(answer.empty(), *problem == '\0') << record << ": " << answer;
    EXPECT_EQ(company.Images(file).size(), before + (answer.empty() ? 1 : 0)) << record;
  }
}

// An entry's lines are found by account, class and number, whatever their date. The lines of an
// earlier item with the number stay on file, posted, until they are purged. Among many lines of
// other entries, before and after it, the entry is looked up rather than every line read.
TEST_F(RecordExchangeTest, NoTwoUnpostedLinesOfAnEntryShareANumber) {
  // The flags mark the entry as not posted yet. Item() without them makes a posted one, as used
  // for the posted line below.
  const CheckbookMasterRecord entry = Item({.flags = "NN "});
  const auto line = [](const CheckbookMasterRecord& item, std::string_view number) {
    return Line(item, {.line = number, .debit = "100.00"});
  };
  const GlDistributionRecord first = line(entry, "001");
  const GlDistributionRecord other_date = line(Item({.flags = "NN ", .date = "880316"}), "001");
  const GlDistributionRecord posted = line(Item(), "001");
  const GlDistributionRecord other_entry = line(Item({.number = "0001002", .flags = "NN "}), "001");
  // What is on file before the load, what is loaded and how, and a part of the message, empty when
  // the load must succeed.
  struct Case {
    std::vector<GlDistributionRecord> on_file;
    std::vector<GlDistributionRecord> loaded;
    LoadMode mode;
    const char* problem;
  };
  const Case cases[] = {
      {{}, {line(entry, "000"), first, line(entry, "002"), other_entry}, LoadMode::Add, ""},
      {{posted}, {first}, LoadMode::Add, ""},
      {{first}, {first}, LoadMode::Replace, ""},
      {{},
       {first, line(entry, "002"), first},
       LoadMode::Add,
       "CBGLDET, line 3: the line number \"001\" is that of another unposted line of the entry"},
      {{first}, {line(entry, "002"), first}, LoadMode::Add, "CBGLDET, line 2: the line number"},
      {{}, {other_date, first}, LoadMode::Replace, "line 2: the line number"},
      {{first, first}, {line(entry, "002")}, LoadMode::Add, ""},  // not this load's fault
      {{other_date}, {first}, LoadMode::Add, "CBGLDET, line 1: the line number"},
  };
  // Twelve lines of three other entries, with numbers 000 to 003. They use the same line numbers
  // as the cases, so they would clash if the lookup strayed beyond the entry.
  std::vector<GlDistributionRecord> others;
  for (const ItemFacts& neighbour :
       std::initializer_list<ItemFacts>{{.number = "0001000", .flags = "NN "},
                                        {.kind = "WW", .flags = "NN "},
                                        {.number = "0001003", .flags = "NN "}}) {
    for (const char* number : {"000", "001", "002", "003"})
      others.push_back(line(Item(neighbour), number));
  }
  for (const bool among_others : {false, true}) {
    for (const auto& [on_file, loaded, mode, problem] : cases) {
      // New books for each run, since what an earlier case has loaded would count as on file.
      TestCompany books;
      books.Add(on_file);
      if (among_others) books.Add(others);
      std::string lines;
      for (const GlDistributionRecord& record : loaded) lines += Join(record.Image(), '\n');
      std::istringstream input{lines};
      std::string answer;
      try {
        LoadRecords(books.Path(), "CBGLDET", input, mode);
      } catch (const CommandError& error) {
        answer = error.what();
      }
      EXPECT_THAT(answer, HasSubstr(problem)) << among_others << lines;
      EXPECT_EQ(answer.empty(), *problem == '\0') << among_others << lines << answer;
      // With one posted line on file among the twelve others, 13 are filed. Adding one makes 14, a
      // replace would leave just the loaded ones, and a refused load leaves the 13.
      const std::size_t filed = on_file.size() + (among_others ? others.size() : 0);
      const std::size_t kept = mode == LoadMode::Add ? filed : 0;
      EXPECT_EQ(books.Images("CBGLDET").size(), answer.empty() ? kept + loaded.size() : filed);
    }
  }
}

// The programs create the checkbook's files, and its work files, from their dictionary entries.
// Full width, in the order of the name.
std::string AsDumped(const std::string& loaded) {
  // A dump pads each line to 379 characters and goes by name. The name comes first in the line, so
  // sorting whole lines gives the same order.
  std::istringstream input{loaded};
  std::vector<std::string> records;
  for (std::string line; std::getline(input, line);) records.push_back(Fit(line, 379) + '\n');
  std::ranges::sort(records);
  std::string dumped;
  for (const std::string& record : records) dumped += record;
  return dumped;
}

TEST_F(RecordExchangeTest, TakesOnlyDictionaryEntriesThatTheLayoutsAgreeWith) {
  // The dictionary as a new company has it, which is both the source of the changed versions and
  // the state to go back to.
  const std::string lines = Dump("ZQIDX");
  const std::size_t at = lines.find("CBDET?");
  const std::string entry = lines.substr(at, 379);  // "   1  84   3   0"
  // Positions count from 1, as in a record layout, hence the 1 taken off. The text overwrites as
  // many characters as it has, so the fields after it stay in place.
  const auto changed = [&entry](std::size_t position, std::string_view text) {
    std::string record = entry;
    return record.replace(position - 1, text.size(), text);
  };
  // The name fills 8 characters, the record length follows in 9 to 12 and the create flag in 13,
  // the same places that the changed entries below write to.
  const std::string vendors = Join(Fit("APVEND", 8), "  40NVendors");
  // The dictionary with the entry of CBDET? in its place, or with another module's added.
  const auto with = [&](std::string_view record) {
    // Fitting the record to 379 characters leaves the line end after it untouched.
    return record.starts_with("CBDET?") ? std::string{lines}.replace(at, 379, Fit(record, 379))
                                        : Join(lines, record, '\n');
  };
  // The key table starts at 40 with four characters to a number, so 40 is its entry 1, 48 its
  // entry 3 and 52 its entry 5. CBDET? has to match the layout, with a length of 86, while another
  // module's entry needs just a readable length. Erasing 380 characters takes the entry out
  // together with its line end.
  const std::pair<std::string, const char*> cases[] = {
      {with(entry), ""},
      {with(changed(52, "    ")), ""},  // a blank count ends the table too
      {with(vendors), ""},              // another module's
      {with(changed(9, "  xx")), "the record length \"xx\" is no whole number"},
      {with(changed(9, "  90")), "the record length \"90\" is not that of CBDET?, 86"},
      {with(changed(13, "N")), "the create flag \"N\" is not Y, though key 0 of CBDET? is unique"},
      {with(changed(40, "  xx")), "the key table's entry 1 \"xx\" is no whole number"},
      {with(changed(48, "   x")), "the key table's entry 3 \"x\""},
      {with(changed(44, "  83")),
       "the key table \"1  83   3   0\" does not hold the keys of CBDET?"},
      {with(changed(40, "   0")), "does not hold the keys of CBDET?"},
      {with(changed(52, "   1   1   7   0")), "does not hold the keys of CBDET?"},
      {with(Join(Fit("APVEND", 8), "  4xNVendors")), "the record length"},
      {std::string{lines}.erase(at, 380),
       "ZQIDX: the entry of CBDET? is left out, but the checkbook needs it"},
      {vendors + '\n', "ZQIDX: the entry of "},
  };
  for (const auto& [loaded, problem] : cases) {
    const std::string answer = Load("ZQIDX", loaded, LoadMode::Replace);
    EXPECT_THAT(answer, HasSubstr(problem)) << loaded;
    EXPECT_EQ(answer.empty(), *problem == '\0') << loaded << ": " << answer;
    // A refused dictionary leaves the old one in place, character for character.
    EXPECT_EQ(Dump("ZQIDX"), answer.empty() ? AsDumped(loaded) : lines);
    // Puts the first dictionary back, so the next case does not start from the one just loaded.
    Load("ZQIDX", lines, LoadMode::Replace);
  }
}

// As BANKDEF's delete: the items would be on no list, and never posted, and a posting of the
// transfer would file its other side in no account. Unlike that delete, a replace removes no
// delivery of payables or receivables: the take-in would find it under no account.
TEST_F(RecordExchangeTest, AReplaceLeavesOutNoAccountWithWorkWaiting) {
  // Both accounts are on file in each case. The loaded list decides which of them stays, and the
  // other has to be free of waiting work.
  const BankControlRecord operating = BankAccount();
  const BankControlRecord payroll = BankAccount({.account = "1010.00"});
  const CheckbookMasterRecord unposted = Item({.flags = "NN "});
  const CheckbookMasterRecord transfer = Item({.kind = "DT", .flags = "NN "});
  // A delivery for 1010.00, so it stands in the way of a replace that drops that account, but not
  // of one that drops 1000.00.
  const TransferInRecord payroll_check = PostRecord({.account = "1010.00", .kind = "WR"});
  // The first three are on file beforehand, and loaded is the whole new list of accounts.
  struct Case {
    std::vector<CheckbookMasterRecord> items;
    std::vector<GlDistributionRecord> lines;
    std::vector<TransferInRecord> deliveries;
    std::vector<BankControlRecord> loaded;
    const char* problem;
  };
  // In the first case 1000.00 may go, as its item and line are posted and the delivery is for
  // 1010.00. An unposted line is enough to hold an account even where its item is posted. A
  // transfer holds the account on its other side too. In the last case 1000.00 is on the list
  // under a new name, so it is not left out.
  const Case cases[] = {
      {{Item()}, {Line(Item(), {})}, {payroll_check}, {payroll}, ""},
      {{unposted}, {Line(unposted, {})}, {payroll_check}, {operating, payroll}, ""},
      {{unposted},
       {},
       {},
       {payroll},
       "CBCTRL: the bank account 1000.00 is left out, but it has unposted items"},
      {{unposted}, {}, {}, {}, "the bank account 1000.00 is left out"},
      {{Item()},
       {Line(unposted, {})},
       {},
       {payroll},
       "1000.00 is left out, but it has unposted items"},
      {{transfer},
       {Line(transfer, {.account = "1010.00"})},
       {},
       {operating},
       "CBCTRL: the bank account 1010.00 is left out, but an unposted transfer of 1000.00 names "
       "it"},
      {{},
       {},
       {PostRecord(), payroll_check},
       {operating},
       "CBCTRL: the bank account 1010.00 is left out, but a delivery from payables or receivables "
       "names it"},
      {{}, {}, {PostRecord({.kind = "WR"})}, {payroll}, "1000.00 is left out, but a delivery"},
      {{unposted}, {}, {}, {BankAccount({.account = "1000.00", .name = "Renamed"}), payroll}, ""},
  };
  for (const auto& [items, lines, deliveries, loaded, problem] : cases) {
    TestCompany books;
    books.Add(std::vector{operating, payroll});
    books.Add(items);
    books.Add(lines);
    books.Add(deliveries);
    std::string accounts;
    for (const BankControlRecord& account : loaded) accounts += Join(account.Image(), '\n');
    std::istringstream input{accounts};
    std::string answer;
    try {
      LoadRecords(books.Path(), "CBCTRL", input, LoadMode::Replace);
    } catch (const CommandError& error) {
      answer = error.what();
    }
    EXPECT_THAT(answer, HasSubstr(problem)) << accounts;
    EXPECT_EQ(answer.empty(), *problem == '\0') << accounts << answer;
    // A refused replace leaves both accounts, also the one that could have gone.
    EXPECT_EQ(books.Images("CBCTRL").size(), answer.empty() ? loaded.size() : 2);
  }
}

TEST_F(RecordExchangeTest, RefusesADeliveryCutOffInAnAmountAndPeriodsThatAreNone) {
  // The amount takes the last 12 of the 40 characters. Cut after 36 the line ends in 31, and after
  // 39 in 312.5, and both would pass for amounts. What gives them away is that they start after
  // blanks but stop short of the field's end. A lone 5 in the field's first place, as in the DV
  // line further up, still loads.
  const std::string check = "1000.00WR0002047880315880315      312.50";
  // For GLCTL the two periods follow 46 other characters, four each. The second may be blank, but
  // abcd is no period, and neither is 8813, as there is no month 13.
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
  // One item for each byte from 65 to 255, placed second in the number, 191 in all. Those above
  // 127 become longer UTF-8 sequences in the dump and have to come back as the same single byte.
  for (int code = 'A'; code <= 255; ++code) {
    items.push_back(Item({.number = Join('0', static_cast<char>(code), "01002")}));
  }
  company.Add(items);
  EXPECT_EQ(Load("CBMAST", Dump("CBMAST"), LoadMode::Replace), "");
  // The items were made in rising byte order, so this also shows that the key compares bytes as
  // unsigned: signed ones would put 128 to 255 first.
  EXPECT_EQ(company.All<CheckbookMasterRecord>(), items);
}

TEST_F(RecordExchangeTest, TheBankAccountsNeverPass250) {
  std::string accounts;
  // The accounts 1000.00 to 1249.00, 250 in all. A line with just the account is enough, as the
  // other fields may be blank.
  for (int index = 0; index < 250; ++index) accounts += FormatNumber(1000 + index) + ".00\n";
  EXPECT_EQ(Load("CBCTRL", accounts), "");
  // The 250 on file are about to go and must not be counted along with the new ones, which would
  // make 500.
  EXPECT_EQ(Load("CBCTRL", accounts, LoadMode::Replace), "");

  company.Delete(company.All<BankControlRecord>().front());
  EXPECT_THAT(Load("CBCTRL", "2000.00\n2001.00\n"),
              StartsWith("CBCTRL, line 2: makes more than 250"));
  EXPECT_EQ(company.Images("CBCTRL").size(), 249U);
}

TEST_F(RecordExchangeTest, StationsWriteWhileAStreamIsSlow) {
  // The account is added at the load's first read. If the load held the file while waiting for its
  // input, this write would find it locked.
  SlowStream input{[&] { company.Add(BankAccount()); }};
  std::istream in{&input};
  LoadRecords(company.Path(), "CBCTRL", in, LoadMode::Add);

  // The dump needs a record to write before the function can run, and the account added during the
  // load provides it.
  SlowStream output{[&] { company.Add(BankAccount({.account = "1010.00"})); }};
  std::ostream out{&output};
  DumpRecords(company.Path(), "CBCTRL", out);
  // Both accounts that were added in the middle are there, so the load did not write over the
  // first.
  EXPECT_EQ(company.Images("CBCTRL").size(), 2U);
}

TEST_F(RecordExchangeTest, DumpsFromAReadOnlyDiskButNeverHalfACommit) {
  // This one line is what the later replace loads, while the file holds two, so the old state and
  // the new one can be told apart.
  const std::string summary = "1000.008803      100.00        0.00\n";
  Load("CB2GL", summary + "4000.008803        0.00      100.00\n");
  const std::string before = Dump("CB2GL");
  const std::optional<std::string> read_only = DumpFromReadOnlyDisk(company.Path(), "CB2GL");
  if (!read_only) GTEST_SKIP() << "this machine does not let the test mount a folder";
  EXPECT_EQ(read_only, before);

  // A load that was killed left a journal, which cannot be played back on such a disk.
  const auto load = [&](const TestCompany& books) {
    std::istringstream lines{summary};
    LoadRecords(books.Path(), "CB2GL", lines, LoadMode::Replace);
  };
  bool refused = false;
  // Each round kills the load at a later point, and the loop ends with the first round in which
  // the load finishes before the blow falls.
  for (int n = 1, struck = 1; struck; ++n) {
    SCOPED_TRACE(n);
    // A new copy for each round, so that no journal or half-done work of an earlier kill is
    // carried over.
    const TestCompany copy{company};
    struck = FailingDisk::Run(copy.Path(), n, FailingDisk::KillProcess, [&] { load(copy); });
    const std::optional<std::string> answer = DumpFromReadOnlyDisk(copy.Path(), "CB2GL");
    const auto journal_named = HasSubstr("CB2GL.DAT-journal: Access denied");
    // The records from before, those from after, or a refusal that names the journal. A mixture of
    // old and new lines matches none of these.
    EXPECT_THAT(answer, Optional(AnyOf(before, summary, journal_named)));
    refused = refused || (answer && answer->find("journal") != std::string::npos);
  }
  // Without this the loop could pass without any kill having left a journal that matters, and the
  // refusal would go untested.
  EXPECT_TRUE(refused);
}

TEST_F(RecordExchangeTest, NoFailurePassesForSuccess) {
  company.Add(BankAccount());
  // A stream without a buffer is bad from the start, so reading and writing both fail on it.
  std::iostream broken{nullptr};
  // Taken for an empty file, this input would make the replace delete the account on file. The
  // count below shows that it is still there.
  EXPECT_THROW(LoadRecords(company.Path(), "CBCTRL", broken, LoadMode::Replace), CommandError);
  EXPECT_THROW(DumpRecords(company.Path(), "CBCTRL", broken), CommandError);
  EXPECT_EQ(company.Images("CBCTRL").size(), 1U);

  // The name has to be that of a known data file, so one with a path in it is turned down and not
  // followed.
  EXPECT_THAT(Load("../CBCTRL", ""), HasSubstr("there is no data file"));
  // A replace does not make up for a file that is gone, although it needs none of the old records.
  std::filesystem::remove(company.Path() + "CB2GL.DAT");
  EXPECT_THAT(Load("CB2GL", "", LoadMode::Replace), HasSubstr("CB2GL: The file is missing"));
  // Written over last, as the loads before it need a sound COMPANY.DB. The error names this file
  // and not CBCTRL, the one that was asked for.
  WriteFile(company.Path() + "COMPANY.DB", std::string(8192, 'x'));
  EXPECT_THAT(Load("CBCTRL", ""), HasSubstr("COMPANY.DB: The file is damaged"));
}

}  // namespace
}  // namespace checkbook
