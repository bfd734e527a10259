#pragma once

#include <deque>

#include "runtime/keyboard.h"

// Keys as ncurses decodes them. Both routines need a Display.

namespace checkbook {

// Teaches ncurses the key sequences that terminals send beyond what their description says.
void PrepareKeyReading();

// Adds every key that has arrived, leaving nothing behind in ncurses. What has no place on our
// keyboard, such as F12 or a character that the code page lacks, is passed over.
void ReadArrivedKeys(std::deque<Key>& keys);

}  // namespace checkbook
