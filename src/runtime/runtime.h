#pragma once

#include "runtime/clock.h"
#include "runtime/commands.h"
#include "runtime/dos.h"
#include "runtime/editor.h"
#include "runtime/help.h"
#include "runtime/keyboard.h"
#include "runtime/launcher.h"
#include "runtime/network.h"
#include "runtime/record_manager.h"
#include "runtime/screen.h"
#include "runtime/windows.h"

namespace checkbook {

// The whole world outside a program. A test can put its own version in place of any piece.
struct Runtime {
  Screen& screen;
  Keyboard& keyboard;
  Clock& clock;
  Launcher& launcher;
  Windows& windows;
  RecordManager& records;
  Network& network;
  Dos& dos;
  Editor& editor;
  Help& help;
  Commands& commands;
};

}  // namespace checkbook
