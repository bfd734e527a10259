/*
 * Checks what the report programs have in common: where a report goes, what it leaves in the
 * hand-over block, and how it copes with being stopped, suspended or unable to read, write or
 * print. A test puts the parameters into the station's block, starts a program by name and types
 * keys. The result is then read from the screen, the print jobs, the report file and the program
 * that comes next. An S in the parameters sends a report to the screen and a P to the printer.
 * Keys meant for the time of printing are set up with TypeWhilePrinting before the start, because
 * the report is already running when Start returns.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "reports/report_parameters.h"
#include "support/programs.h"
#include "support/report_pages.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// One account with a balance of 1000.00 and three deposits of 100.00, so a complete cash total is
// 1300.00 and one stopped after two items is 1200.00.
class ReportFrame : public testing::Test {
 protected:
  ReportFrame() {
    company.Add(BankAccount());
    company.Add(NumberedItems(3));
  }

  void Start(std::string_view program, std::string_view options) {
    station.block.ReportParameters = AccountParameters(options);
    station.Start(program);
  }

  // Stands before the station, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  TestCompany company;
  Station station{company};
};

// A terminated report gets Esc while it prints. It is started for the printer, like the second
// outcome.
enum Outcome { Terminated, Printer, Screen };
// What becomes of ReportParameters: unchanged, with ReportMarker put in front, or emptied.
// Emptying them goes with emptying the three state fields, which otherwise keep their value.
enum Parameters { Kept, Marked, Cleared };

TEST_F(ReportFrame, EveryRoadEndsWhereItShould) {
  const std::string reconciliation = AccountParameters("033188     1000.00");
  const std::string dated = AccountParameters("033188");
  const std::string undated = AccountParameters("      ");
  const std::string with_basis = dated + "T";
  // A report can take several roads. CSHALL goes on to FINALIZE in the rows with state 3 and to
  // the menu or KVOROPTS in those with X, and REGISTR on the printer returns to KVOROPTS when it
  // has a date but to the menu when the date is blank.
  const struct {
    std::string_view report, parameters, state;
    Outcome outcome;
    // The program started and the one named in the block can differ: SETTLIST on the screen starts
    // KVODISPL and leaves FINALIZE in NextProgram for afterwards.
    std::string_view keys, started, next_program, run_parameter;
    Parameters left;
  } roads[] = {
      // clang-format off
      {"GLTRAIL",  "0388",         "X", Terminated, "",      "MENU",     "MENU",     "2",  Kept},
      {"GLTRAIL",  "0388",         "X", Printer,    "<Esc>", "MENU",     "MENU",     "2",  Cleared},
      {"GLTRAIL",  "0388",         "X", Screen,     "",      "KVODISPL", "KVOROPTS", "2",  Kept},
      {"DWPRINT",  with_basis,     "X", Terminated, "",      "MENU",     "DWLEDGR",  "10", Kept},
      {"DWPRINT",  with_basis,     "X", Printer,    "y",     "DWLEDGR",  "DWLEDGR",  "10", Kept},
      {"DWPRINT",  with_basis,     "X", Screen,     "y",     "KVODISPL", "DWLEDGR",  "10", Kept},
      {"SETTLIST", reconciliation, "3", Terminated, "",      "MENU",     "FINALIZE", "30", Kept},
      {"SETTLIST", reconciliation, "3", Printer,    "",      "FINALIZE", "FINALIZE", "30", Kept},
      {"SETTLIST", reconciliation, "3", Screen,     "",      "KVODISPL", "FINALIZE", "30", Kept},
      {"PROOFRPT", reconciliation, "3", Terminated, "",      "MENU",     "FINALIZE", "20", Kept},
      {"PROOFRPT", reconciliation, "3", Printer,    "",      "FINALIZE", "FINALIZE", "20", Kept},
      {"PROOFRPT", reconciliation, "3", Screen,     "",      "KVODISPL", "FINALIZE", "20", Kept},
      {"CSHALL",   reconciliation, "3", Terminated, "",      "KVOROPTS", "FINALIZE", "2",  Marked},
      {"CSHALL",   reconciliation, "3", Printer,    "",      "FINALIZE", "FINALIZE", "10", Kept},
      {"CSHALL",   reconciliation, "3", Screen,     "",      "KVODISPL", "FINALIZE", "10", Kept},
      {"CSHALL",   with_basis,     "X", Terminated, "",      "KVOROPTS", "MENU",     "2",  Marked},
      {"CSHALL",   with_basis,     "X", Printer,    "",      "MENU",     "MENU",     "2",  Cleared},
      {"CSHALL",   with_basis,     "X", Screen,     "",      "KVODISPL", "KVOROPTS", "2",  Marked},
      {"XFERRPT",  "",             "X", Terminated, "",      "MENU",     "XFERSIN",  "10", Kept},
      {"XFERRPT",  "",             "X", Printer,    "y",     "XFERSIN",  "XFERSIN",  "10", Cleared},
      {"XFERRPT",  "",             "X", Screen,     "y",     "XFERSIN",  "XFERSIN",  "10", Kept},
      {"REGISTR",  dated,          "X", Terminated, "",      "MENU",     "MENU",     "2",  Kept},
      {"REGISTR",  undated,        "X", Printer,    "",      "MENU",     "MENU",     "2",  Cleared},
      {"REGISTR",  dated,          "X", Printer,    "",      "KVOROPTS", "KVOROPTS", "2",  Marked},
      {"REGISTR",  undated,        "X", Screen,     "",      "KVODISPL", "KVOROPTS", "2",  Marked},
      {"CSHTOT",   "033188T",      "X", Terminated, "",      "KVOROPTS", "MENU",     "2",  Kept},
      {"CSHTOT",   "033188T",      "X", Printer,    "",      "MENU",     "MENU",     "2",  Cleared},
      {"CSHTOT",   "033188T",      "X", Screen,     "",      "KVODISPL", "KVOROPTS", "2",  Kept},
      // clang-format on
  };
  // XFERRPT lists transfer records and REGISTR history, and the fixture sets up neither.
  company.Add(PostRecord());
  company.Add(HistoryOf(Item()));
  company.Add(Line(Item(), {.credit = "100.00"}));

  HandOverBlock& block = station.block;
  for (const auto& road : roads) {
    // The distance from the start of the array is the row's index, counted from 0. It holds
    // because the loop takes the rows by reference; a copy would have an unrelated address.
    SCOPED_TRACE(Join(road.report, " on road ", FormatNumber(&road - roads)));
    const std::string parameters = Join(road.parameters, road.outcome == Screen ? "S" : "P");
    // Jobs pile up from road to road, so each road is judged by the increase.
    const std::size_t jobs_before = company.PrintJobs().size();
    block.ReportParameters = parameters;
    // The three fields get the same value, so a single check below can tell whether each was kept
    // or emptied.
    block.ReportState = block.ReportScratch1 = block.ReportScratch2 = road.state;
    if (road.outcome == Terminated) TypeWhilePrinting(station, "<Esc>", 0);
    station.Start(road.report);
    station.Type(road.keys);

    EXPECT_EQ(station.Next(), road.started);
    EXPECT_EQ(block.NextProgram, road.next_program);
    EXPECT_EQ(block.RunParameter, road.run_parameter);
    EXPECT_EQ(block.ProgramName, road.report);
    EXPECT_EQ(block.ReportParameters, road.left == Cleared ? ""
                                      : road.left == Kept  ? parameters
                                                           : ReportMarker + parameters);
    EXPECT_THAT((std::array{block.ReportState, block.ReportScratch1, block.ReportScratch2}),
                testing::Each(road.left == Cleared ? "" : road.state));
    EXPECT_EQ(block.FileNumberTable, FileNumbers{});
    // A report ended with Esc still makes its one job, while one for the screen makes none.
    EXPECT_EQ(company.PrintJobs().size() - jobs_before, road.outcome == Screen ? 0 : 1);
  }
}

TEST_F(ReportFrame, SendsThePrinterItsControlStrings) {
  // Sixty records do not fit on one page, so the heading of a second page can be checked too.
  std::vector<HistoryRecord> history(60, HistoryOf(Item()));
  company.Add(history);
  station.block.PrinterSetup132 = "<wide>";
  station.block.PrinterSetup80 = "<narrow>";
  station.block.PrinterEject = "<eject>";
  // The length is given because the text begins with a zero byte, at which a plain literal would
  // end. The heading must print the name without the zero bytes and the blank in front.
  station.block.SystemSettings.ReportHeading() = std::string{"\0 Acme\0", 7};
  station.now = {1990, 1, 3, 7, 5};
  // Both lines fill 132 columns: 14 + 45 + 14 + 50 + 9 in the first and 2 + 62 + 4 + 64 in the
  // second, which centres the name.
  const auto heading = [](std::string_view page) {
    return Join("<wide>\n03JAN90  07:05", Blanks(45), "CHECK REGISTER", Blanks(50), "Page    ",
                page, "\nCB", Blanks(62), "Acme", Blanks(64), "\n");
  };

  Start("REGISTR", "");  // without any options a report goes to the printer
  const std::string job = company.PrintJobs().at(0);
  EXPECT_THAT(job, testing::StartsWith(heading("1")));
  // The eject stands between the pages, and the wide setup is sent again with each heading. At the
  // end the printer is set back to narrow before the last eject.
  EXPECT_THAT(job, HasSubstr("\n<eject>" + heading("2")));
  EXPECT_THAT(job, EndsWith("====\n<narrow><eject>\n"));
}

TEST_F(ReportFrame, F10SuspendsAndOnlyF10Resumes) {
  // The x means nothing to a running report and must neither stop nor suspend it; the F10 behind
  // it does suspend.
  TypeWhilePrinting(station, "x<F10>", 1);
  Start("CSHALL", "      TS");
  EXPECT_THAT(station.Row(13), HasSubstr("Printing Detail Cash Account Total..."));
  EXPECT_EQ(station.ColoursAt(13, 40), station.block.Data.Blinking());
  EXPECT_THAT(station.Row(25), EndsWith(" Press <F10> to continue printing."));

  // Esc would end a running report, but in a suspended one it must be passed over like Enter. The
  // total of 1300.00 below proves it, since it takes the three items.
  station.Type("<Esc><Enter><F10>");
  EXPECT_THAT(station.Row(25),
              EndsWith(" Press <F10> to suspend printing.  Press <Esc> to terminate printing."));
  EXPECT_EQ(station.Next(), "KVODISPL");
  EXPECT_THAT(station.ReportFile(), HasSubstr("1300.00"));
}

TEST_F(ReportFrame, EscEndsWithTheTotalsReachedAndSaysSo) {
  TypeWhilePrinting(station, "<Esc>", 2);
  Start("CSHALL", "      TS");
  // The third item was not reached, so the total stands at 1000.00 + 2 * 100.00 = 1200.00, and the
  // notice follows it.
  EXPECT_THAT(station.ReportFile(), Not(HasSubstr("0000003")));
  EXPECT_THAT(station.ReportFile(),
              EndsWith(Join("1200.00 \n", Blanks(68), "===========\n",
                            "*****  PRINTING TERMINATED BY THE OPERATOR *****\f\n")));
}

// A posting of a deposit and a withdrawal, while the report is suspended after its second record:
// the one lies behind the read, the other ahead of it. A report of one account minds only a posting
// in that account; one of all accounts minds every posting.
TEST(ReportBetweenReads, SaysWhenTheBooksChangedWhileItWasMade) {
  struct Case {
    const char* program;
    const char* options;
    const char* posted_account;
    // Whether the report must notice the posting and warn of it.
    bool minds;
    bool lists_items;  // CSHTOT shows only totals
  };
  for (const auto& [program, options, posted_account, minds, lists_items] :
       {Case{"CSHALL", "      TP", "1000.00", true, true},
        {"REGISTR", "      P", "1000.00", true, true},
        {"CSHTOT", "      TP", "1000.00", true, false},
        {"CSHALL", "      TP", "1010.00", false, true},
        {"REGISTR", "      P", "1010.00", false, true},
        {"CSHTOT", "      TP", "1010.00", true, false}}) {
    SCOPED_TRACE(Join(program, " ", posted_account));
    TestCompany company;
    company.Add(std::vector{BankAccount(), BankAccount({.account = "1010.00"})});
    // Both items start out unposted, with a blank last flag. Number 0000000 sorts before the
    // numbered deposits and the withdrawal after them, so a read that stopped after two records is
    // past the one and still short of the other.
    CheckbookMasterRecord deposit = Item({.account = posted_account,
                                          .number = "0000000",
                                          .flags = "NN ",
                                          .date = "880301",
                                          .amount = "820.00"});
    CheckbookMasterRecord withdrawal = Item({.account = posted_account,
                                             .kind = "WW",
                                             .number = "0000009",
                                             .flags = "NN ",
                                             .date = "880320",
                                             .amount = "60.00"});
    company.Add(std::vector{deposit, withdrawal});
    for (const CheckbookMasterRecord& item : NumberedItems(3)) {
      company.Add(item);
      company.Add(HistoryOf(item));
    }

    Station station{company};
    station.block.ReportParameters = AccountParameters(options);
    TypeWhilePrinting(station, "<F10>", 2);
    station.Start(program);
    for (CheckbookMasterRecord* item : {&deposit, &withdrawal}) {
      // A posting shows in the item's flag and in a new history record, so both the reports made
      // from items and REGISTR can meet it.
      item->PostedFlag() = "Y";
      company.Rewrite(*item);
      company.Add(HistoryOf(*item));
    }
    station.Type("<F10>");
    // A posting in another account leaves this report right, so it ends without a notice and
    // without waiting for Enter.
    if (!minds) {
      EXPECT_EQ(station.Next(), MenuProgram) << station.Text();
      EXPECT_THAT(company.PrintJobs().at(0), Not(HasSubstr("The books changed")));
      continue;
    }
    EXPECT_EQ(station.Row(25),
              " The books changed while this report was made: print it again.  Press <Enter>.");
    EXPECT_EQ(station.Row(13), "");
    station.Type("<Enter>");
    EXPECT_EQ(station.Next(), MenuProgram);
    const std::string job = company.PrintJobs().at(0);
    // The notice is printed as well, so that the paper copy carries it after the operator has left
    // the screen.
    EXPECT_THAT(job, EndsWith("\n\n*** The books changed while this report was made: print it "
                              "again. ***\n\f\n"));
    if (lists_items && std::string_view{posted_account} == "1000.00") {
      // The report holds the withdrawal but not the deposit of the same posting. Its figures fit
      // the books neither before nor after, which is why it has to be made again.
      EXPECT_THAT(job, AllOf(HasSubstr("0000009"), Not(HasSubstr("0000000"))));
    }
  }
}

TEST_F(ReportFrame, PrintsAgainUntilTheOperatorConfirms) {
  Start("DWPRINT", "       P");
  // The question starts in column 24, behind 23 blanks. The colour checks rely on this: column 1
  // is plain and column 24 has the message colours.
  EXPECT_EQ(station.Row(13), Blanks(23) + "Did the report print correctly ?  █  (Y/N)");
  EXPECT_EQ(station.ColoursAt(13, 1), station.block.Normal);
  EXPECT_EQ(station.ColoursAt(13, 24), station.block.SystemSettings.Get(MessageColours));
  // The n brings the second job and Esc with a pause behind it the third, while Y confirms without
  // printing. In the test that follows, a second Esc without such a pause declines instead.
  station.Type("n<Esc><Pause>Y");
  EXPECT_EQ(station.Next(), "DWLEDGR");
  const std::vector<std::string> jobs = company.PrintJobs();
  // Comparing with the first job also shows that the page numbers start again at 1 with each
  // print.
  EXPECT_THAT(jobs, ElementsAre(HasSubstr("Page    1"), jobs[0], jobs[0]));
}

TEST_F(ReportFrame, EscTwiceDeclinesThePostingWithoutAnotherJob) {
  for (const std::string_view report : {"DWPRINT", "XFERRPT"}) {
    Start(report, "       P");
    // The x between the two Esc keys must neither confirm nor print, so each of the two reports
    // adds a single job.
    station.Type("<Esc>x<Esc>");
    EXPECT_EQ(station.Next(), "MENU");
  }
  EXPECT_EQ(company.PrintJobs().size(), 2U);
}

TEST_F(ReportFrame, NamesTheProgramThatCannotBeStarted) {
  station.missing_programs = {"KVODISPL"};
  Start("CSHALL", "      TS");
  EXPECT_THAT(station.Text(), HasSubstr("Last file       KVODISPL"));
}

// The report is whole and kept, so the run goes on once the user has read why it was not printed;
// a posting still asks whether it came out.
TEST_F(ReportFrame, APrintCommandThatFailsIsNamedAndTheRunGoesOn) {
  station.block.PrintCommand = "false";
  const struct {
    std::string_view report, options, answer, next;
  } reports[] = {{"DWPRINT", "       P", "y", "DWLEDGR"},
                 {"XFERRPT", "", "y", "XFERSIN"},
                 {"REGISTR", "      P", "", "MENU"}};
  for (const auto& [report, options, answer, next] : reports) {
    Start(report, options);
    // The file is named after the number of jobs so far in six places, so the first is
    // printer/000001.txt. The jobs are counted after the start, when this one has been added.
    const std::string notice =
        Join("false returned 1; job kept as printer/",
             PadLeft(FormatNumber(std::ssize(company.PrintJobs())), 6, '0'), ".txt");
    EXPECT_THAT(station.Row(25), EndsWith(notice + "  Press <Enter>."));
    EXPECT_EQ(station.Row(13), "");
    // Enter clears the notice, and the answer goes to the question behind it. REGISTR asks none
    // and gets an empty answer.
    station.Type(Join("<Enter>", answer));
    EXPECT_EQ(station.Next(), next);
  }
}

TEST_F(ReportFrame, NamesAReportFileThatCannotBeWritten) {
  // A directory of the same name is in the way, so the report file cannot be opened for writing.
  std::filesystem::create_directory(station.block.WorkPath + "REPORT.TST");
  Start("CSHALL", "      TS");
  EXPECT_THAT(station.Text(), HasSubstr("Last file       REPORT.TST"));
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "MENU");
}

TEST_F(ReportFrame, PrintsNothingOfAReportThatCouldNotBeReadToItsEnd) {
  // Fails each read of a next record by setting an error number and returning true. Other requests
  // get false and go their usual way.
  station.intercept = [](FileRequest& request) {
    if (request.FileOp == OpGetNext) request.FileErrorNumber = ErrorFileDamaged;
    return request.FileOp == OpGetNext;
  };
  Start("SETTLIST", "");
  EXPECT_THAT(station.Text(), HasSubstr("CBMAST"));
  station.Type("<Enter>");
  EXPECT_EQ(station.Next(), "MENU");
  // A report broken off by a read error must not be taken for a whole one, so nothing is printed.
  // One ended with Esc does print, but says so in its last line.
  EXPECT_THAT(company.PrintJobs(), IsEmpty());
}

// Notes what is asked of the print services.
class PrintServices final : public Network {
 public:
  void ControlPrintCapture(CaptureControl control) override {
    calls.emplace_back(control == CaptureEnd ? "end" : "start");
  }
  void CallPrintServices(std::string_view request, std::string& reply) override {
    calls.emplace_back(request);
    // The reply is noted as the caller handed it in and is left unchanged, so the test sees how it
    // was prepared.
    calls.push_back(reply);
  }

  std::vector<std::string> calls;

 private:
  // A report takes no locks.
  void BeginFileOperation(std::string_view, std::string_view) override {}
  bool NetFileLock(std::string_view, bool) override { return false; }
  void NetFileRelease(std::string_view) noexcept override {}
  void MarkFileShared(const std::string&) override {}
  std::string MakeLockName(std::string_view) const override { return {}; }
  bool LogLogicalRecord(std::string_view) override { return false; }
  bool LockLogicalRecordSet(int) override { return false; }
  void ClearLogicalRecordSet() noexcept override {}
  NodeAddress GetStationAddress() const override { return {}; }
};

TEST_F(ReportFrame, ReleasesTheJobToTheNetwork) {
  const auto bytes = [](std::initializer_list<int> codes, std::string_view text, std::size_t size) {
    // Each code becomes a single byte, which is why the string is built from the list's iterators.
    // The resize then fills the packet with zero bytes.
    std::string packet = Join(std::string(codes.begin(), codes.end()), text);
    packet.resize(size, '\0');
    return packet;
  };
  const std::string reply = bytes({16, 0}, "", 18);
  // Without the network flag nothing is called. With it the capture is ended and started again
  // first, and a packet follows when the options go on past their nineteenth character; P002 stops
  // short of that.
  const struct {
    std::uint8_t network;
    std::string options;
    std::vector<std::string> calls;
  } cases[] = {
      {0, "3002", {}},
      {1, "P002", {"end", "start"}},
      {1,
       Fit("3002", 19) + "Y001",
       {"end", "start", bytes({21, 0, 2, 232, 8, 3, 2, 1, 0}, "VELKO", 23), reply}},
      {1,
       Fit("0", 19) + "N999",
       {"end", "start", bytes({21, 0, 2, 104, 8, 0, 0, 255}, "", 23), reply}},
  };
  for (const auto& test : cases) {
    // Has to live through the whole round, because the program is still waiting for its y when
    // Start returns and uses the network after that.
    PrintServices network;
    station.block.SystemSettings.Set(SystemRecord::NetworkFlag, test.network);
    station.block.ReportParameters = test.options;
    station.Start([&](Runtime& real, HandOverBlock& block) {
      // Hands on the station's own services and replaces just the network. The arguments go by
      // position, so their order has to match Runtime.
      Runtime runtime{real.screen,  real.keyboard, real.clock,   real.launcher,
                      real.windows, real.records,  network,      real.dos,
                      real.editor,  real.help,     real.commands};
      return FindProgram("XFERRPT")(runtime, block);
    });
    station.Type("y");
    EXPECT_EQ(network.calls, test.calls) << test.options;
  }
}

}  // namespace
}  // namespace checkbook
