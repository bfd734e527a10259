/*
 * Runs the command line inside the test process, with strings in place of the standard streams,
 * and checks the exit status, output and errors of a run together. A success is status 0 with no
 * errors, and a mistake is status 1 with no output and one line of errors. Several tests build a
 * company in a temporary folder, put a symbolic link where a file or folder belongs, and expect
 * the refusal to name that place. The last test starts the real executable in child processes,
 * because the system call it makes fail has to fail for the whole program.
 */
#include "suite/command_line/command.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "suite/company/settings_file.h"
#include "suite/system/install_paths.h"
#include "support/child_process.h"
#include "support/records.h"
#include "support/refused_calls.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

using testing::AllOf;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

// The exit status, the output and the errors.
std::tuple<int, std::string, std::string> Checkbook(const std::vector<std::string>& words,
                                                    const std::string& input = "") {
  // The words are what follows the program's name on a command line. Input is empty unless a test
  // gives some, so a command that reads it meets the end at once.
  std::istringstream in{input};
  std::ostringstream out;
  std::ostringstream errors;
  const int status = RunCheckbookCommand(words, {in, out, errors});
  return {status, out.str(), errors.str()};
}

TEST(Command, HelpNeedsNoOperands) {
  EXPECT_THAT(Checkbook({"--help"}), FieldsAre(0, HasSubstr("checkbook open DIR\n"), ""));
  EXPECT_THAT(Checkbook({"start", "--help"}), FieldsAre(0, HasSubstr("  --run N  "), ""));
}

TEST(Command, InitLoadAndDumpWorkTogether) {
  const TemporaryFolder folder;
  const std::string dir = folder.Path() + "books";
  // One full line of CB2GL: account and period in 11 characters, then a debit and a credit of 12
  // each.
  const std::string summary = "1000.008803      100.00        0.00\n";
  EXPECT_THAT(Checkbook({"init", dir, "--sample"}), FieldsAre(0, "", ""));
  // A plain load adds to what init --sample put on file, so the next dump holds this line and
  // still the sample's 4000.00.
  EXPECT_THAT(Checkbook({"load", dir, "CB2GL"}, summary), FieldsAre(0, "", ""));
  EXPECT_THAT(Checkbook({"dump", dir, "CB2GL"}),
              FieldsAre(0, AllOf(HasSubstr(summary), HasSubstr("4000.00")), ""));
  // A replace drops the sample's records, so the last dump equals the one line loaded. The option
  // may come before the operands, and the file may be named in small letters.
  EXPECT_THAT(Checkbook({"load", "--replace", dir, "cb2gl"}, summary), FieldsAre(0, "", ""));
  EXPECT_THAT(Checkbook({"dump", dir, "cb2gl"}), FieldsAre(0, summary, ""));
}

// As `make run` names it: a folder of the current one, which is yet to be made.
TEST(Command, InitMakesAFolderNamedInTheCurrentOne) {
  const TemporaryFolder folder;
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that run later. The checks between are EXPECT and not ASSERT, since an ASSERT that fails would
  // return before that.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  EXPECT_THAT(Checkbook({"init", "books", "--sample"}), FieldsAre(0, "", ""));
  EXPECT_THAT(Checkbook({"dump", "books", "CBCTRL"}), FieldsAre(0, HasSubstr("1010.00"), ""));
  std::filesystem::current_path(before);
}

// The folder that a link leads to is the one that is judged.
TEST(Command, InitRefusesAFolderThatOthersMayWriteThroughALinkToo) {
  const TemporaryFolder folder;
  std::filesystem::create_directory(folder.Path() + "open");
  // Set in a step of its own, since the umask would take the write permission for others away from
  // a folder as it is created.
  std::filesystem::permissions(folder.Path() + "open", std::filesystem::perms{0777});
  std::filesystem::create_directory_symlink(folder.Path() + "open", folder.Path() + "link");
  // The message has the path of the folder itself, not that of the link given to init, which shows
  // that the link was followed before the modes were judged.
  EXPECT_THAT(Checkbook({"init", folder.Path() + "link", "--sample"}),
              FieldsAre(1, "",
                        "checkbook: " + folder.Path() +
                            "open/: refused, as others than its owner and group may write it\n"));
}

TEST(Command, AMistakeGetsOneLineAndStatusOne) {
  // Account 1000.00 is in normal use and 1010.00 is still in initial mode. The cases below need
  // both, as the program that a message sends the user to depends on it: FINALIZE for the first,
  // OPNITEMS for the second.
  TestCompany company;
  company.Add(BankAccount());
  company.Add(BankAccount({.account = "1010.00", .initial_mode = true}));
  WriteCompanySettings(company.Path(), company.settings);
  const std::string& dir = company.Path();
  // The words of a command, with a part of the message they must get. The settings file written
  // above lets the cases that name dir get past the check for a company, which the one with
  // "elsewhere" fails.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "a command is missing"},
      {{"close"}, "unknown command close"},
      {{"open"}, "DIR is missing; usage: checkbook open DIR"},
      {{"open", ""}, "DIR is empty"},
      {{"open", dir, "more"}, "unexpected argument more"},
      {{"open", dir, "--run=1"}, "unknown option --run"},
      {{"open", dir + "elsewhere"}, "no company here"},
      {{"start", dir, "NOSUCH"}, "there is no program NOSUCH"},
      {{"start", dir, "MENU", "--run"}, "--run needs a value"},
      {{"start", "--run=", dir, "MENU"}, "--run needs a whole number"},
      {{"start", dir, "MENU", "--parameters", "€"}, "--parameters holds a character"},
      {{"start", dir, "OPNITEMS", "--account", "1000.00"}, "only for an account that is still in"},
      {{"start", dir, "OPNITEMS", "--account", "1000.00", "--run", "1"}, "only for an account"},
      {{"start", dir, "MENU", "--account", "2000.00"}, "there is no bank account 2000.00"},
      {{"start", dir, "DWPRINT", "--account", "1000.00"},
       "DWPRINT acts on report options: start DWLEDGR to be asked for them, or give --parameters"},
      {{"start", dir, "DWLEDGR", "--run", "010"}, "DWLEDGR --run 10 acts on report options"},
      {{"start", dir, "FINALIZE", "--run", "30"}, "options: start FINALIZE to be asked"},
      {{"start", dir, "PROOFRPT", "--account", "1000.00"}, "options: start FINALIZE to be asked"},
      {{"start", dir, "PROOFRPT", "--account", "1010.00"}, "options: start OPNITEMS to be asked"},
      {{"start", dir, "FINALIZE", "--run", "20", "--account", "1010.00"},
       "FINALIZE --run 20 acts on report options: start OPNITEMS to be asked"},
      {{"start", dir, "cshall", "--run", "2"},
       "CSHALL acts on report options: start PRINTRUN --run 1"},
      {{"start", dir, "REGISTR"}, "options: start PRINTRUN to be asked"},
      {{"start", dir, "XFERRPT"}, "options: start XFERSIN to be asked"}};
  for (const auto& [words, message] : cases) {
    // MatchesRegex has to match the whole text, so a second line, or a missing line end, fails the
    // case.
    const auto one_line = MatchesRegex("checkbook: [^\n]*\n");
    EXPECT_THAT(Checkbook(words), FieldsAre(1, "", AllOf(one_line, HasSubstr(message))));
  }
}

TEST(Command, RefusesAStationFolderThatALinkLeadsElsewhere) {
  TestCompany company;
  WriteCompanySettings(company.Path(), company.settings);
  const TemporaryFolder home;
  // The folder above the link is a real one, so the link at 001, the station that start uses here,
  // is the one thing there is to refuse.
  std::filesystem::create_directory(company.Path() + "stations");
  std::filesystem::create_directory_symlink(home.Path(), company.Path() + "stations/001");
  EXPECT_THAT(Checkbook({"start", company.Path(), "MENU"}),
              FieldsAre(1, "", HasSubstr("stations/001: refused, as it is a symbolic link")));
}

// A link in place of a folder on the way is named, and not a file below it that does not exist.
TEST(Command, NamesTheLinkInPlaceOfAFolder) {
  TestCompany company;
  WriteCompanySettings(company.Path(), company.settings);
  const TemporaryFolder elsewhere;
  // The fixture's own folder has to go first, as a link cannot be created over a name that exists.
  std::filesystem::remove_all(company.Path() + "locks");
  std::filesystem::create_directory_symlink(elsewhere.Path(), company.Path() + "locks");
  // The same message is expected from load and from start, though they are different commands:
  // both meet the link at locks.
  const std::string message = Join("checkbook: ", company.Path(), "locks: Access denied\n");
  EXPECT_THAT(Checkbook({"load", company.Path(), "CB2GL"}, "1000.008803      100.00\n"),
              FieldsAre(1, "", message));
  EXPECT_THAT(Checkbook({"start", company.Path(), "MENU"}), FieldsAre(1, "", message));
}

// One that leads nowhere is refused as any other, and not taken for a missing file.
TEST(Command, NamesALinkInPlaceOfACompanyFileThatLeadsNowhere) {
  TestCompany company;
  company.Add(BankAccount());
  WriteCompanySettings(company.Path(), company.settings);
  // Taken while the files are still whole. They serve as sound input for the loads below, so that
  // a refusal can come from the link and not from the lines.
  const std::string dictionary = std::get<1>(Checkbook({"dump", company.Path(), "ZQIDX"}));
  const std::string accounts = std::get<1>(Checkbook({"dump", company.Path(), "CBCTRL"}));
  const TemporaryFolder elsewhere;
  const std::string nowhere = elsewhere.Path() + "nowhere";
  // The second member is a reference, so the two dumps above have to outlive this table.
  const std::pair<std::string, const std::string&> cases[] = {
      {"ZQIDX.DAT", dictionary}, {"ZQIDX.IDX", dictionary}, {"CBCTRL.DAT", accounts}};
  for (const auto& [planted, lines] : cases) {
    // The commands take the name without its extension: ZQIDX.DAT and ZQIDX.IDX both become ZQIDX.
    const std::string file = planted.substr(0, planted.find('.'));
    const std::string path = company.Path() + planted;
    // The real file is set aside and put back at the end of the round, so each round has one link
    // in an otherwise sound company.
    std::filesystem::rename(path, elsewhere.Path() + "kept");
    std::filesystem::create_symlink(nowhere, path);
    const std::string message = Join("checkbook: ", path, ": Access denied\n");
    EXPECT_THAT(Checkbook({"dump", company.Path(), file}), FieldsAre(1, "", message));
    EXPECT_THAT(Checkbook({"load", company.Path(), file}, lines), FieldsAre(1, "", message));
    EXPECT_THAT(Checkbook({"load", company.Path(), file, "--replace"}, lines),
                FieldsAre(1, "", message));
    // Opening a dangling link in order to create a file would make the file it points to. Its
    // absence shows that neither load wrote through the link.
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    // This removes the link itself and not what it points to, which frees the name for the real
    // file.
    std::filesystem::remove(path);
    std::filesystem::rename(elsewhere.Path() + "kept", path);
  }
  // The accounts read as they did before the rounds, so no refused load, with --replace or
  // without, has changed them.
  EXPECT_THAT(Checkbook({"dump", company.Path(), "CBCTRL"}), FieldsAre(0, accounts, ""));
}

// Older kernels lack openat2, and the seccomp filter of many a container refuses it as if it were
// not allowed. Either way the books open, through the real executable, and a link in place of a
// folder on the way is still refused.
TEST(Command, OpensTheBooksWhereTheKernelRefusesOpenat2) {
  TestCompany company;
  company.Add(BankAccount());
  WriteCompanySettings(company.Path(), company.settings);
  const std::string checkbook = ProgramFolder() / "checkbook";
  const auto run = [&](const char* command, int refusal) {
    ChildProcess child{[&] {
      // Done in the child, before execl, so that the refusal holds in the program started there
      // while this process keeps its own use of the call.
      RefuseSystemCalls({SYS_openat2}, refusal);
      // With empty input, load has nothing to add and has only to open the books and finish.
      dup2(open("/dev/null", O_RDWR), STDIN_FILENO);
      dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
      dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
      execl(checkbook.c_str(), "checkbook", command, company.Path().c_str(), "CB2GL", nullptr);
    }};
    return child.Wait();
  };
  const TemporaryFolder elsewhere;
  for (const int refusal : {ENOSYS, EPERM}) {
    EXPECT_EQ(run("dump", refusal), ChildProcess::Finished) << refusal;
    EXPECT_EQ(run("load", refusal), ChildProcess::Finished) << refusal;
  }
  // The real folder is moved and then linked to, so everything in it can still be reached. The
  // link alone is left as a reason for load to fail.
  std::filesystem::rename(company.Path() + "locks", elsewhere.Path() + "locks");
  std::filesystem::create_directory_symlink(elsewhere.Path() + "locks", company.Path() + "locks");
  for (const int refusal : {ENOSYS, EPERM}) {
    EXPECT_EQ(run("load", refusal), ChildProcess::Failed) << refusal;
  }
}

}  // namespace
}  // namespace checkbook
