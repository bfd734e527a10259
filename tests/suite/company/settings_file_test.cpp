/*
 * Puts company.ini into temporary folders and checks what ReadCompanySettings makes of it: values,
 * defaults, the CommandError that names a faulty line, and whether the print command is accepted.
 * Read serves the cases where only the text matters. The tests of file type, size, mode and owner
 * build the file themselves, because there the file decides and not just its text. The end of the
 * last test needs root, as it gives files to other owners and reads them from a child process
 * under another user.
 */
#include "suite/company/settings_file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/system/command_error.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace checkbook {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

CompanySettings Read(const std::string& contents) {
  const TemporaryFolder folder;
  WriteFile(folder.Path() + "company.ini", contents);
  return ReadCompanySettings(folder.Path());
}

// Also where the group shares the folder: the print command is taken only from a file that
// nobody else may write.
TEST(SettingsFile, WhatIsWrittenIsReadBack) {
  const TemporaryFolder folder;
  // With umask 002 a file created with 0666 would end up as 0664, so the 0644 expected below
  // cannot come from the umask. The umask belongs to the whole process and is put back for the
  // tests that follow.
  const mode_t umask_before = umask(002);
  WriteCompanySettings(folder.Path(),
                       {"A1Z", Glyphs("Müller #1"), "a = b", false, true, true, "lp -d büro"});
  umask(umask_before);
  // FieldsAre takes the members in their declared order and needs a matcher for each, so a new
  // member of CompanySettings must be added here too. The value "a = b" shows that only the first
  // equals sign of a line separates key from value.
  EXPECT_THAT(ReadCompanySettings(folder.Path()),
              FieldsAre("A1Z", Glyphs("Müller #1"), "a = b", false, true, true, "lp -d büro", ""));
  EXPECT_EQ(std::filesystem::status(folder.Path() + "company.ini").permissions(),
            std::filesystem::perms{0644});
}

TEST(SettingsFile, TakesAFileFromAnyEditorAndFillsInDefaults) {
  // One text combines a byte order mark, a comment, a blank line, CRLF, a tab before the key, a
  // blank after the value, a capital in Yes and a last line without an end. The code stays text,
  // so 007 keeps its zeros.
  EXPECT_THAT(Read("\xEF\xBB\xBF; ours\r\n\r\n\tcode=007 \r\nexpert = Yes"),
              FieldsAre("007", "", "", true, false, true, "", ""));
}

TEST(SettingsFile, NamesTheLineThatIsWrong) {
  const std::pair<std::string, std::string> cases[] = {
      {"name = Ours", "code is missing"},
      {"\ncode = ../", "line 2: code must be exactly three capitals or digits"},
      {"code = ABCD", "line 1: code must be"},
      {"code = abc", "line 1: code must be"},
      {"code = ABC\ncode = DEF", "line 2: code is set twice"},
      {"network", "line 1: expected key = value"},
      {"network = maybe", "line 1: network must be yes or no"},
      {"colour = red", "line 1: the key is not one of"},
      {"name = 5 €", "line 1: name holds a character"},
      {"heading = ♀", "line 1: heading holds a character"},  // would print as a form feed
      {"heading = " + std::string(31, 'x'), "line 1: heading is longer than 30"}};
  for (const auto& bad : cases) {
    EXPECT_THAT([&] { Read(bad.first); }, ThrowsMessage<CommandError>(HasSubstr(bad.second)));
  }
}

TEST(SettingsFile, RefusesWhatIsNoPlainFileOfSensibleSizeWithoutWaitingForIt) {
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends, so
  // a careless read would hang here. The last file has 11 + 65536 bytes, just over the limit.
  const std::pair<std::function<void(const std::string&)>, std::string> cases[] = {
      {[](const std::string& path) { mkfifo(path.c_str(), 0666); }, "no plain file"},
      {[](const std::string& path) { std::filesystem::create_directory(path); }, "no plain file"},
      {[](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       "a symbolic link"},
      {[](const std::string& path) { WriteFile(path, "code = ABC\n" + std::string(65536, '#')); },
       "larger than 64 KiB"}};
  for (const auto& [make, reason] : cases) {
    const TemporaryFolder folder;
    make(folder.Path() + "company.ini");
    EXPECT_THAT([&] { ReadCompanySettings(folder.Path()); },
                ThrowsMessage<CommandError>(HasSubstr("company.ini: refused, as it is " + reason)));
  }
}

// The command would run as whoever prints, so whoever else could have put it there must not be
// able to choose it: one who may write the file, or replace it in the group's folder with one of
// their own.
TEST(SettingsFile, TakesThePrintCommandOnlyFromAFileOfRootOrTheUserThatNobodyElseMayWrite) {
  const std::string command = "/home/b/evil.sh -x";
  // chmod sets the exact mode whatever the umask. The folder gets 0755 so that the other user
  // below can reach the file, and the caller holds the pointer to keep the folder in existence.
  const auto company_ini = [&](mode_t mode, uid_t owner) {
    auto folder = std::make_unique<TemporaryFolder>();
    const std::string path = folder->Path() + "company.ini";
    WriteFile(path, Join("code = ABC\nprint_command = ", command, '\n'));
    chmod(path.c_str(), mode);
    EXPECT_EQ(lchown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
    std::filesystem::permissions(folder->Path(), std::filesystem::perms{0755});
    return folder;
  };
  // Joining both members with a bar shows in one comparison that either the command or the refusal
  // is filled, and the other empty.
  const auto taken = [](const std::unique_ptr<TemporaryFolder>& folder) {
    const CompanySettings settings = ReadCompanySettings(folder->Path());
    return Join(settings.print_command, '|', settings.print_refusal);
  };
  const std::string runs = command + '|';
  const std::string writable = "|evil.sh not run: others may write company.ini";
  EXPECT_EQ(taken(company_ini(0644, geteuid())), runs);
  EXPECT_EQ(taken(company_ini(0664, geteuid())), writable);
  EXPECT_EQ(taken(company_ini(0646, geteuid())), writable);

  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to somebody else";
  constexpr uid_t User = 54321;
  const std::string colleagues = "|evil.sh not run: company.ini belongs to user 54320";
  // These files are made while the process is still root, since the child can no longer give files
  // away.
  const auto of_the_user = company_ini(0644, User);
  const auto of_root = company_ini(0644, 0);
  const auto of_a_colleague = company_ini(0644, User - 1);
  EXPECT_EQ(taken(of_the_user), "|evil.sh not run: company.ini belongs to user 54321");
  // The change of all three user ids cannot be undone, so it happens in a child and the test
  // itself stays root. ASSERT_EQ leaves the lambda if it fails, or the checks would run as root.
  ChildProcess user{[&] {
    ASSERT_EQ(setresuid(User, User, User), 0);
    EXPECT_EQ(taken(of_the_user), runs);
    EXPECT_EQ(taken(of_root), runs);
    EXPECT_EQ(taken(of_a_colleague), colleagues);
  }};
  EXPECT_EQ(user.Wait(), ChildProcess::Finished);
}

}  // namespace
}  // namespace checkbook
