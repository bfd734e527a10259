#include "suite/system/linux_dos.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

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
