#pragma once

#include <optional>
#include <string_view>

#include "suite/host/parcel.h"

// A hand-over is an exec. The parcel travels in a memory file, whose descriptor an environment
// variable names.

namespace checkbook {

inline constexpr const char* ParcelVariable = "CHECKBOOK_HAND_OVER";

// Whether this is the plain name, in capitals and digits, of an executable in our own folder.
bool IsOurProgram(std::string_view name);

// Replaces this process with one of our programs. Raises CommandError.
[[noreturn]] void BecomeProgram(std::string_view name, const Parcel& parcel);

// Nothing for a program that was run by hand. The descriptor is closed and the variable removed,
// so that no other process inherits them. Raises CommandError for a damaged parcel.
std::optional<Parcel> ReceiveParcel();

}  // namespace checkbook
