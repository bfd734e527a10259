/*
 * Builds the services that one program runs on and ties them together in runtime_. The keyboard is
 * layered: the look-ahead keyboard reads from the watched one, which calls the record store before
 * it waits on the device.
 */
#include "suite/host/services.h"

#include "suite/system/install_paths.h"

namespace checkbook {

// Members are built in the order of their declaration, and later ones use earlier ones: the editor
// needs the keyboard and settings_, the help also windows_ and the records. Keep that order in the
// class.
Services::Services(const Devices& devices, const HandOverBlock& block)
    : records_{OpenRecordStore(block.DataPath, block.WorkPath)},
      watched_keyboard_{devices.keyboard, *records_},
      keyboard_{watched_keyboard_},
      windows_{devices.screen, keyboard_, devices.clock},
      network_{block.DataPath, block.StationNumber},
      dos_{block.DataPath, block.PrintCommand, block.PrintRefusal},
      settings_{block.SystemSettings},
      editor_{devices.screen, keyboard_, settings_.Get(HighlightColours)},
      help_{devices.screen, keyboard_, windows_, *records_, settings_, ShareFolder() / "help"},
      commands_{devices.screen, keyboard_, windows_, settings_},
      runtime_{.screen = devices.screen,
               .keyboard = keyboard_,
               .clock = devices.clock,
               .launcher = devices.launcher,
               .windows = windows_,
               .records = *records_,
               .network = network_,
               .dos = dos_,
               .editor = editor_,
               .help = help_,
               .commands = commands_} {}

Key Services::WatchedKeyboard::AwaitKey() {
  // This must come before the wait, which may last as long as the user likes.
  records_.BeforeKeyWait();
  return keyboard_.AwaitKey();
}

std::optional<Key> Services::WatchedKeyboard::AwaitKeyFor(std::chrono::milliseconds patience) {
  records_.BeforeKeyWait();
  return keyboard_.AwaitKeyFor(patience);
}

}  // namespace checkbook
