#include "suite/host/services.h"

namespace checkbook {

Services::Services(const Devices& devices, const HandOverBlock& block)
    : records_{OpenRecordStore(block.DataPath, block.WorkPath)},
      keyboard_{devices.keyboard, *records_},
      windows_{devices.screen, keyboard_, devices.clock},
      network_{block.DataPath, block.StationNumber},
      dos_{block.DataPath, block.PrintCommand},
      runtime_{.screen = devices.screen,
               .keyboard = keyboard_,
               .clock = devices.clock,
               .launcher = devices.launcher,
               .windows = windows_,
               .records = *records_,
               .network = network_,
               .dos = dos_} {}

Key Services::WatchedKeyboard::AwaitKey() {
  records_.BeforeKeyWait();
  return keyboard_.AwaitKey();
}

std::optional<Key> Services::WatchedKeyboard::AwaitKeyFor(std::chrono::milliseconds patience) {
  records_.BeforeKeyWait();
  return keyboard_.AwaitKeyFor(patience);
}

}  // namespace checkbook
