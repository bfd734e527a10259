/*
 * Passes control from one program of the suite to the next within the same process. BecomeProgram
 * writes the packed parcel to a memory file, names its descriptor in the environment and calls
 * exec; ReceiveParcel in the new program reads it back.
 */
#include "suite/host/exec.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frame/text.h"
#include "suite/system/command_error.h"
#include "suite/system/descriptor.h"
#include "suite/system/install_paths.h"

namespace checkbook {
namespace {

std::optional<Parcel> ReadParcel(std::string_view descriptor_text) {
  const auto number = static_cast<int>(WholeNumber(descriptor_text));
  struct stat facts {};
  // The standard streams are refused, since the Descriptor below would take them over. A memory
  // file counts as a regular file.
  if (number <= STDERR_FILENO || fstat(number, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    return std::nullopt;
  }
  return Unpack(Descriptor{number}.ReadAll());
}

}  // namespace

bool IsOurProgram(std::string_view name) {
  // Without slashes and dots the name cannot lead out of the folder. An empty name gets through
  // here, but then the path is the folder itself, which is no regular file.
  if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string_view::npos) {
    return false;
  }
  const std::filesystem::path path = ProgramFolder() / name;
  std::error_code ignored;
  return is_regular_file(path, ignored) && access(path.c_str(), X_OK) == 0;
}

void BecomeProgram(std::string_view name, const Parcel& parcel) {
  const Descriptor file{memfd_create("hand-over", 0)};  // the one descriptor that is inherited
  if (file.IsOpen()) {
    file.WriteAll(Pack(parcel));
    setenv(ParcelVariable, FormatNumber(file.Number()).c_str(), 1);
    const std::filesystem::path path = ProgramFolder() / name;
    execl(path.c_str(), path.c_str(), nullptr);
  }
  // Reached only on failure, since a successful execl does not return. The reason is fetched
  // before the message is put together, which could change errno.
  const char* reason = std::strerror(errno);
  throw CommandError{Join("cannot start ", name, ": ", reason)};
}

std::optional<Parcel> ReceiveParcel() {
  const char* descriptor_text = std::getenv(ParcelVariable);
  if (descriptor_text == nullptr) return std::nullopt;
  std::optional<Parcel> parcel = ReadParcel(descriptor_text);
  if (!parcel)
    throw CommandError{"the hand-over block is damaged; start again with checkbook open"};
  unsetenv(ParcelVariable);
  return parcel;
}

}  // namespace checkbook
