#include "suite/company/station_number.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "suite/company/settings.h"
#include "suite/system/command_error.h"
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

// The station's folder holds its work files and reports, which others could otherwise swap.
TEST(StationNumber, ItsLocksAndFolderAreTheGroupsWhateverTheUmask) {
  const TemporaryFolder folder;
  const mode_t umask_before = umask(0);
  const StationNumber station{folder.Path(), true};
  NewHandOverBlock({.network = true}, folder.Path(), station.Value());
  umask(umask_before);
  for (const auto& entry : std::filesystem::recursive_directory_iterator{folder.Path()}) {
    EXPECT_EQ(ModesOf(entry.path()), entry.is_directory() ? "775" : "664") << entry.path();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "stations/001"));
}

}  // namespace
}  // namespace checkbook
