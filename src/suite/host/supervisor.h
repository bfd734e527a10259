#pragma once

#include <csignal>
#include <string_view>

#include "suite/host/parcel.h"

namespace checkbook {

// Runs one of our programs, and all that it hands over to, in a child process, and stays behind to
// restore the terminal however they end. What they wrote to standard error is shown after that,
// where it stays in view. A signal to end this process ends the program too, and so does a fault
// of this process, which then ends it by that signal once the terminal is restored. A signal that
// was ignored when this process began stays ignored, here and in the program, as a shell leaves it.
//
// Returns the exit status: 128 and the signal's number after a signal. Raises CommandError.
int Supervise(std::string_view program, const Parcel& parcel);

// The signals that Supervise blocks and waits for: all that end a process but those of a fault in
// it, such as SIGSEGV, which reach their handler at once, and those that are ignored.
sigset_t AwaitedSignals();

}  // namespace checkbook
