#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/hand_over_block.h"
#include "suite/terminal/terminal_state.h"

namespace checkbook {

// What a program's process receives from the one before it.
struct Parcel {
  HandOverBlock block;
  TerminalState terminal;
  bool ends_at_menu = false;  // a hand-over to the menu ends the run instead

  bool operator==(const Parcel&) const = default;
};

// The bytes are for the programs of this build only, and are never stored.
std::string Pack(const Parcel& parcel);

// Nothing for bytes that are not exactly what Pack made.
std::optional<Parcel> Unpack(std::string_view bytes);

}  // namespace checkbook
