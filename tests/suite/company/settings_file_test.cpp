#include "suite/company/settings_file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "frame/code_page.h"
#include "suite/system/command_error.h"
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

TEST(SettingsFile, WhatIsWrittenIsReadBack) {
  const TemporaryFolder folder;
  WriteCompanySettings(folder.Path(),
                       {"A1Z", Glyphs("Müller #1"), "a = b", false, true, true, "lp -d büro"});
  EXPECT_THAT(ReadCompanySettings(folder.Path()),
              FieldsAre("A1Z", Glyphs("Müller #1"), "a = b", false, true, true, "lp -d büro"));
}

TEST(SettingsFile, TakesAFileFromAnyEditorAndFillsInDefaults) {
  EXPECT_THAT(Read("\xEF\xBB\xBF; ours\r\n\r\n\tcode=007 \r\nexpert = Yes"),
              FieldsAre("007", "", "", true, false, true, ""));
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

}  // namespace
}  // namespace checkbook
