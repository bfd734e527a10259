#include "suite/system/linux_dos.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "suite/system/signals.h"
#include "support/child_process.h"
#include "support/failing_disk.h"
#include "support/store_file.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What the job says to the user.
std::string Print(Dos& dos, std::string_view text) {
  const auto job = dos.OpenOutputFile(std::string{PrinterDevice});
  job->Write(text);
  return job->Close();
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
  EXPECT_EQ(Print(dos, "page\n"), "");
  EXPECT_EQ(ReadFile(tray + "/000001.txt"), "page\n");
}

// A report that was written is kept, and the user is told in one line which command did not take
// it, and why.
TEST(PrintJob, ThatTheCommandDoesNotTakeIsKeptAndSaysWhy) {
  const TestCompany company;
  const auto make_script = [&](const std::string& name, const std::string& text) {
    WriteFile(company.Path() + name, "#!/bin/sh\n" + text);
    std::filesystem::permissions(company.Path() + name, std::filesystem::perms{0755});
    return company.Path() + name;
  };
  const std::pair<std::string, std::string> commands[] = {
      {"false", "false returned 1; job kept as printer/000001.txt"},
      {"no-such-print-command -d x",
       "no-such-print-command: not found; job kept as printer/000002.txt"},
      {make_script("complain", "printf 'out  of\\t paper\\nsecond line\\n' >&2; exit 3"),
       "complain returned 3: out of paper; job kept as printer/000003.txt"},
      {make_script("verbose", "echo " + std::string(70, 'x') + " and more >&2; exit 1"),
       "verbose returned 1: " + std::string(28, 'x') + "; job kept as printer/000004.txt"},
      {make_script("killed", "kill -9 $$"),
       "killed was ended by signal 9; job kept as printer/000005.txt"}};
  for (const auto& [command, notice] : commands) {
    LinuxDos dos{company.Path(), command};
    EXPECT_EQ(Print(dos, "page\n"), notice);
    EXPECT_LE(notice.size(), 80U);
  }
  LinuxDos refused{company.Path(), "", "evil.sh not run: company.ini belongs to ub"};
  EXPECT_EQ(Print(refused, "page\n"),
            "evil.sh not run: company.ini belongs to ub; job kept as printer/000006.txt");
  EXPECT_EQ(company.PrintJobs(), std::vector<std::string>(6, "page\n"));
}

// Every station may write the printer's folder. Nobody else may put something of the user's own
// under the name of the job that the command is to read, not in the folder, nor by putting
// another folder in its place.
TEST(PrintJob, ThatTheCommandIsGivenNobodyElseCanSwap) {
  const TestCompany company;
  const TemporaryFolder home;
  WriteFile(home.Path() + "secret", "the user's own");
  const std::string printer = company.Path() + "printer";
  const std::string swap = home.Path() + "swap";
  WriteFile(swap, Join("#!/bin/sh\nmv ", printer, ' ', printer, ".old\nmkdir ", printer, "\nln -s ",
                       home.Path(), "secret ", printer, "/\"$(basename \"$1\")\"\ncp \"$1\" ",
                       home.Path(), "printed\n"));
  std::filesystem::permissions(swap, std::filesystem::perms{0755});
  LinuxDos dos{company.Path(), swap};
  EXPECT_EQ(Print(dos, "page\n"), "");
  EXPECT_EQ(ReadFile(home.Path() + "printed"), "page\n");

  // In the folder put in its place, the link has taken the next number first. The folder is made
  // sticky, and the job its owner's alone, whatever the umask.
  std::filesystem::permissions(printer, std::filesystem::perms{0777});
  const mode_t umask_before = umask(0);
  LinuxDos plain{company.Path(), ""};
  EXPECT_EQ(Print(plain, "second\n"), "");
  umask(umask_before);
  EXPECT_EQ(ReadFile(home.Path() + "secret"), "the user's own");
  EXPECT_EQ(ReadFile(printer + "/000002.txt"), "second\n");
  EXPECT_EQ(std::filesystem::status(printer + "/000002.txt").permissions(),
            std::filesystem::perms{0644});
  EXPECT_EQ(std::filesystem::status(printer).permissions(), std::filesystem::perms{01777});
}

// An empty entry of PATH stands for where we run, and not for the job's folder, in which any
// station may put a program of the command's name.
TEST(PrintJob, CommandIsLookedForAsIfItRanWhereWeDo) {
  const TestCompany company;
  const TemporaryFolder home;
  const auto make_script = [](const std::string& path, const std::string& text) {
    WriteFile(path, "#!/bin/sh\n" + text + '\n');
    std::filesystem::permissions(path, std::filesystem::perms{0755});
  };
  std::filesystem::create_directory(company.Path() + "printer");
  make_script(company.Path() + "printer/print-it", Join("echo planted > ", home.Path(), "printed"));
  make_script(home.Path() + "print-it", Join("cp \"$1\" ", home.Path(), "printed"));
  ChildProcess station{[&] {
    ASSERT_EQ(chdir(home.Path().c_str()), 0);
    ASSERT_EQ(setenv("PATH", Join(":", std::getenv("PATH")).c_str(), 1), 0);
    LinuxDos dos{company.Path(), "print-it"};
    EXPECT_EQ(Print(dos, "page\n"), "");
  }};
  EXPECT_EQ(station.Wait(), ChildProcess::Finished);
  EXPECT_EQ(ReadFile(home.Path() + "printed"), "page\n");
}

// The owner of the folder could swap any job in it.
TEST(PrintJob, IsHandedOnOnlyFromAFolderOfRootOrTheUser) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to somebody else";
  const TestCompany company;
  const std::string printer = company.Path() + "printer";
  std::filesystem::create_directory(printer);
  std::filesystem::permissions(company.Path(), std::filesystem::perms{0755});
  constexpr uid_t User = 54321;
  ASSERT_EQ(lchown(printer.c_str(), User - 1, static_cast<gid_t>(-1)), 0);
  std::filesystem::permissions(printer, std::filesystem::perms{0777});
  LinuxDos dos{company.Path(), "true"};
  EXPECT_EQ(Print(dos, "page\n"),
            "true not run: printer/ belongs to user 54320; job kept as printer/000001.txt");

  ASSERT_EQ(lchown(printer.c_str(), 0, static_cast<gid_t>(-1)), 0);
  std::filesystem::permissions(printer, std::filesystem::perms{0777});
  ChildProcess user{[&] {
    ASSERT_EQ(setresuid(User, User, User), 0);
    EXPECT_EQ(Print(dos, "page\n"),
              "true not run: printer/ is not sticky; job kept as printer/000002.txt");
  }};
  EXPECT_EQ(user.Wait(), ChildProcess::Finished);
  EXPECT_EQ(Print(dos, "page\n"), "");
  EXPECT_EQ(std::filesystem::status(printer).permissions(), std::filesystem::perms{01777});
}

// A disk with no room left is what the user can mend, so it is named as for every other file.
TEST(PrintJob, ThatCannotBeWrittenIsAnErrorAndIsNotPrinted) {
  const TestCompany company;
  LinuxDos dos{company.Path(), ""};
  for (const auto& [system_error, error] :
       {std::pair{EIO, ErrorPrinter}, {ENOSPC, ErrorDiskFull}}) {
    for (const int write_sync_or_link : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << system_error << " at " << write_sync_or_link);
      const FailingDisk disk{company.Path(), write_sync_or_link, FailingDisk::FailOnce,
                             system_error};
      EXPECT_EQ(ErrorRaisedBy([&] { Print(dos, "page\n"); }), error);
      EXPECT_THAT(company.PrintJobs(), IsEmpty());
    }
  }
}

// As `ulimit -f` has it: the process is not killed, and its write fails.
TEST(PrintJob, PastTheLimitOfAFilesSizeIsAFullDisk) {
  const TestCompany company;
  ChildProcess printing{[&] {
    IgnoreFileSizeLimit();
    const rlimit limit{.rlim_cur = 24 * 1024, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    LinuxDos dos{company.Path(), ""};
    EXPECT_EQ(ErrorRaisedBy([&] { Print(dos, std::string(1 << 17, 'x')); }), ErrorDiskFull);
  }};
  EXPECT_EQ(printing.Wait(), ChildProcess::Finished);
  EXPECT_THAT(company.PrintJobs(), IsEmpty());
}

}  // namespace
}  // namespace checkbook
