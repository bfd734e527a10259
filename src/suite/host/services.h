#pragma once

#include <memory>

#include "frame/hand_over_block.h"
#include "runtime/runtime.h"
#include "suite/command_bar/standard_commands.h"
#include "suite/editor/standard_editor.h"
#include "suite/help/standard_help.h"
#include "suite/records/record_store.h"
#include "suite/system/flock_network.h"
#include "suite/system/linux_dos.h"
#include "suite/windows/standard_windows.h"

namespace checkbook {

// What differs between a real terminal and a test.
struct Devices {
  Screen& screen;
  Keyboard& keyboard;
  Clock& clock;
  Launcher& launcher;
};

// The run-time services of one program run. Their files and locks end with this object.
class Services {
 public:
  Services(const Devices& devices, const HandOverBlock& block);

  Runtime& ForProgram() { return runtime_; }

 private:
  // Tells the record store about every wait.
  class WatchedKeyboard final : public Keyboard {
   public:
    WatchedKeyboard(Keyboard& keyboard, RecordStore& records)
        : keyboard_{keyboard}, records_{records} {}

    std::optional<Key> PollKey() override { return keyboard_.PollKey(); }
    Key AwaitKey() override;
    std::optional<Key> AwaitKeyFor(std::chrono::milliseconds patience) override;

   private:
    Keyboard& keyboard_;
    RecordStore& records_;
  };

  std::unique_ptr<RecordStore> records_;
  WatchedKeyboard watched_keyboard_;
  LookAheadKeyboard keyboard_;
  StandardWindows windows_;
  FlockNetwork network_;
  LinuxDos dos_;
  const SystemRecord settings_;  // for the colours
  StandardEditor editor_;
  StandardHelp help_;
  StandardCommands commands_;
  Runtime runtime_;
};

}  // namespace checkbook
