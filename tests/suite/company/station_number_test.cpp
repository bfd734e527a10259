#include "suite/company/station_number.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "suite/company/settings.h"
#include "suite/system/command_error.h"
#include "suite/system/flock_network.h"
#include "suite/system/linux_dos.h"
#include "suite/system/output_files.h"
#include "support/store_file.h"
#include "support/temporary_folder.h"

namespace checkbook {
namespace {

TEST(StationNumber, IsTheLowestFreeOne) {
  const TemporaryFolder folder;
  std::optional<StationNumber> first{std::in_place, folder.Path(), true};
  const StationNumber second{folder.Path(), true};
  EXPECT_EQ(second.Value(), 2);
  first.reset();
  EXPECT_EQ(StationNumber(folder.Path(), true).Value(), 1);
}

TEST(StationNumber, AStationWithoutNetworkIsAlone) {
  const TemporaryFolder folder;
  for (const auto& [first, second] : {std::pair{false, false}, {false, true}, {true, false}}) {
    const StationNumber at_work{folder.Path(), first};
    EXPECT_THROW(StationNumber(folder.Path(), second), CommandError);
  }
}

// The station's folder holds its work files and reports, which others could otherwise swap. What a
// station makes for all stations, and the files that it leaves for the next station of its number,
// let the group write them wherever the company's folder does,
// whatever the umask of the member who came first, so that it locks nobody of the group out.
TEST(StationNumber, ItsLocksAndFolderAreTheGroupsWhereTheCompanysFolderIs) {
  const struct {
    mode_t umask, company;
    const char *folders, *files;
  } cases[] = {{0, 0775, "775", "664"},
               {022, 0775, "775", "664"},
               {077, 0770, "770", "660"},
               {022, 0755, "755", "644"}};
  for (const auto& each : cases) {
    const TemporaryFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms{each.company});
    const mode_t umask_before = umask(each.umask);
    {
      const StationNumber station{folder.Path(), true};
      const HandOverBlock block =
          NewHandOverBlock({.network = true}, folder.Path(), station.Value());
      CreateReportFile(block.WorkPath + "REPORT.001")->Close();
      EXPECT_TRUE(FlockNetwork(folder.Path(), station.Value()).LogLogicalRecord("CBMAST"));
      LinuxDos{folder.Path(), ""}.OpenRandomFile(folder.Path() + "ZQTRANS.DAT");
      // A work file stays behind when the station is killed.
      const auto store = OpenRecordStore(folder.Path(), block.WorkPath);
      StoreFile{*store, "CBDETTST", WorkFileEntries().front()};
    }
    umask(umask_before);
    for (const auto& entry : std::filesystem::recursive_directory_iterator{folder.Path()}) {
      EXPECT_EQ(ModesOf(entry.path()), entry.is_directory() ? each.folders : each.files)
          << entry.path() << " under umask " << std::oct << each.umask;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "locks/CBMAST"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "stations/001/REPORT.001"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "stations/001/CBDETTST.IDX"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "ZQTRANS.DAT"));
  }
}

}  // namespace
}  // namespace checkbook
