#pragma once

#include <string_view>
#include <vector>

#include "runtime/keyboard.h"

namespace checkbook {

// Not a key: the bookkeeper waits until the program's patience runs out.
inline constexpr Key Pause{};

// Keys as the legends name them: "100<Enter><F9>y". Also <Esc>, <Tab>, <ShiftTab>, <Backspace>,
// <CtrlN>, <Up>, <Down>, <Left>, <Right>, <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del> and <Pause>.
// <Enter*3> is three of them.
std::vector<Key> ParseKeys(std::string_view script);

}  // namespace checkbook
