#include "suite/system/linux_dos.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/child_process.h"
#include "support/failing_disk.h"
#include "support/store_file.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void Print(Dos& dos, std::string_view text) {
  const auto job = dos.OpenOutputFile(std::string{PrinterDevice});
  job->Write(text);
  job->Close();
}

TEST(LinuxDos, RaisesAndRestoresTheLimitOfOpenFiles) {
  ChildProcess limited{[] {
    rlimit limit{25, 300};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    LinuxDos dos{"", ""};
    const std::tuple<int, HandleCountResult, rlim_t> steps[] = {
        {0, HandleCountNothingSaved, 25}, {19, HandleCountOutOfRange, 25},
        {256, HandleCountOutOfRange, 25}, {20, HandleCountSet, 25},
        {255, HandleCountSet, 255},       {0, HandleCountSet, 25}};
    for (const auto& [count, result, files] : steps) {
      EXPECT_EQ(dos.SetFileHandleCount(count), result) << count;
      getrlimit(RLIMIT_NOFILE, &limit);
      EXPECT_EQ(limit.rlim_cur, files) << count;
    }
  }};
  EXPECT_EQ(limited.Wait(), ChildProcess::Finished);
}

TEST(LinuxDos, DeleteFileSaysWhyItDidNot) {
  const TestCompany company;
  LinuxDos dos{company.Path(), ""};
  EXPECT_EQ(dos.DeleteFile(company.Path() + "NONE.DAT"), DosFileNotFound);
  EXPECT_EQ(dos.DeleteFile(company.Path() + "none/NONE.DAT"), DosPathNotFound);

  const auto store = OpenRecordStore(company.Path(), company.Path());
  StoreFile history{*store, "CBHIST"};
  for (const DosResult result : {DosAccessDenied, DosOk}) {
    EXPECT_EQ(dos.DeleteFile(company.Path() + "CBHIST.DAT"), result);
    EXPECT_EQ(dos.DeleteFile(company.Path() + "CBHIST.IDX"), result);
    history.Do(OpClose);
  }
}

// Whoever may write the company's folders can plant them, in place of a file or of a station's
// folder, to have a user write over a file of the user's own.
TEST(LinuxDos, RefusesALinkInPlaceOfAFileOrItsFolderAndLeavesWhatItNamesAlone) {
  const TestCompany company;
  const TemporaryFolder home;
  LinuxDos dos{company.Path(), ""};
  const std::function<void(const std::string&)> opens[] = {
      [&](const std::string& path) { dos.OpenOutputFile(path)->Close(); },
      [&](const std::string& path) {
        dos.OpenRandomFile(path)->Write(0, std::span{"x", 1});
      }};
  const struct {
    std::string link, target, opened, named;
    DosResult deleting;  // a link in place of the file is itself removed, and no more
  } plantings[] = {{company.Path() + "planted", home.Path() + "own.txt", company.Path() + "planted",
                    "planted", DosOk},
                   {company.Path() + "stations", home.Path(), company.Path() + "stations/own.txt",
                    company.Path() + "stations", DosAccessDenied}};
  for (const auto& planting : plantings) {
    for (const auto& open : opens) {
      SCOPED_TRACE(planting.opened);
      WriteFile(home.Path() + "own.txt", "precious");
      std::filesystem::create_symlink(planting.target, planting.link);
      try {
        open(planting.opened);
        ADD_FAILURE() << "opened through the link";
      } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number(), ErrorAccessDenied);
        EXPECT_EQ(error.File(), planting.named);
      }
      EXPECT_EQ(dos.DeleteFile(planting.opened), planting.deleting);
      EXPECT_EQ(ReadFile(home.Path() + "own.txt"), "precious");
      std::filesystem::remove(planting.link);
    }
  }

  // Nor a FIFO, which would not open until somebody came to its other end.
  mkfifo((company.Path() + "planted").c_str(), 0666);
  for (const auto& open : opens) {
    EXPECT_EQ(ErrorRaisedBy([&] { open(company.Path() + "planted"); }), ErrorAccessDenied);
  }
}

TEST(PrintJob, FinishedJobsAreNumberedFilesInUtf8) {
  const TestCompany company;
  LinuxDos dos{company.Path(), ""};
  Print(dos, "Caf\x82\n\f");
  dos.OpenOutputFile(std::string{PrinterDevice})->Write("never closed");
  Print(dos, "second\n");
  EXPECT_THAT(company.PrintJobs(), ElementsAre("Café\n\f", "second\n"));
  EXPECT_EQ(ReadFile(company.Path() + "printer/000002.txt"), "second\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator{company.Path() + "printer"}, {}), 2);
}

TEST(PrintJob, NumbersOnFromTheLastJobWhateverElseIsInTheFolder) {
  const TestCompany company;
  LinuxDos dos{company.Path(), ""};
  std::filesystem::create_directory(company.Path() + "printer");
  for (const char* name : {"000004.txt", "9223372036854775807.txt", "99999999999999999999.txt"}) {
    WriteFile(company.Path() + "printer/" + name, "");
  }
  Print(dos, "page\n");
  EXPECT_EQ(ReadFile(company.Path() + "printer/000005.txt"), "page\n");
}

TEST(PrintJob, ThatIsFinishedIsNotWrittenAgainThroughTheDraftThatAKillLeft) {
  const TestCompany company;
  const std::string folder = company.Path() + "printer/";
  LinuxDos dos{company.Path(), ""};
  Print(dos, "first\n");
  std::filesystem::create_hard_link(folder + "000001.txt",
                                    Join(folder, ".job-", FormatNumber(gettid())));
  Print(dos, "second\n");
  EXPECT_THAT(company.PrintJobs(), ElementsAre("first\n", "second\n"));
}

TEST(PrintJob, ThatIsCutOffLeavesNothingBehind) {
  const TestCompany company;
  ChildProcess printing{[&] {
    LinuxDos dos{company.Path(), ""};
    const auto job = dos.OpenOutputFile(std::string{PrinterDevice});
    job->Write(std::string(1 << 17, 'x'));  // more than is held back, so that the draft grows
    ChildProcess::Freeze();
  }};
  printing.AwaitFreeze();
  printing.Kill();
  EXPECT_TRUE(std::filesystem::is_empty(company.Path() + "printer"));
}

// The folder swapped for a link while the job is written, so that it would be finished elsewhere.
TEST(PrintJob, IsFinishedThroughNoLinkInPlaceOfTheFolder) {
  const TestCompany company;
  const TemporaryFolder home;
  LinuxDos dos{company.Path(), ""};
  const auto job = dos.OpenOutputFile(std::string{PrinterDevice});
  job->Write("page\n");
  std::filesystem::rename(company.Path() + "printer", company.Path() + "printer.old");
  std::filesystem::create_directory_symlink(home.Path(), company.Path() + "printer");
  EXPECT_EQ(ErrorRaisedBy([&] { job->Close(); }), ErrorPrinter);
  EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST(PrintJob, IsHandedToTheCommandWithoutAShell) {
  const TestCompany company;
  const std::string tray = company.Path() + "$HOME;tray";
  std::filesystem::create_directory(tray);
  LinuxDos dos{company.Path(), "cp -t " + tray};
  Print(dos, "page\n");
  EXPECT_EQ(ReadFile(tray + "/000001.txt"), "page\n");

  for (const char* command : {"false", "no-such-print-command"}) {
    LinuxDos failing{company.Path(), command};
    EXPECT_EQ(ErrorRaisedBy([&] { Print(failing, "page\n"); }), ErrorPrinter) << command;
  }
}

TEST(PrintJob, ThatCannotBeWrittenIsAnErrorAndIsNotPrinted) {
  const TestCompany company;
  LinuxDos dos{company.Path(), ""};
  for (const int write_sync_or_link : {1, 2, 3}) {
    const FailingDisk disk{company.Path(), write_sync_or_link, FailingDisk::FailOnce};
    EXPECT_EQ(ErrorRaisedBy([&] { Print(dos, "page\n"); }), ErrorPrinter);
    EXPECT_THAT(company.PrintJobs(), IsEmpty());
  }
}

}  // namespace
}  // namespace checkbook
