#include "suite/company/station_number.h"

#include <gmock/gmock.h>

#include <optional>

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

}  // namespace
}  // namespace checkbook
