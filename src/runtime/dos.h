#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/interface.h"

namespace checkbook {

enum DosResult : std::uint8_t {
  DosOk = 0,
  DosFileNotFound = 2,
  DosPathNotFound = 3,
  DosAccessDenied = 5,
};

enum HandleCountResult : std::uint8_t {
  HandleCountSet = 0,
  HandleCountUnsupported = 1,
  HandleCountOutOfRange = 2,
  HandleCountNothingSaved = 3,
};

// Arguments of SetFileHandleCount.
inline constexpr int EnlargedHandleCount = 40;
inline constexpr int RestoreHandleCount = 0;

// Which file numbers are in use; number 0 is never given out.
using FileNumbers = std::array<bool, 16>;

inline constexpr std::string_view PrinterDevice = "LPT1:";

// A file that is read and written in place. Failures are RunTimeErrors.
class RandomFile : public Interface {
 public:
  virtual std::int64_t SizeBytes() const = 0;
  virtual void Read(std::int64_t offset, std::span<char> bytes) = 0;
  virtual void Write(std::int64_t offset, std::span<const char> bytes) = 0;
};

// A report file or a print job. Text is code page 437; '\n' ends a line and '\f' a page. Failures
// are RunTimeErrors.
class OutputFile : public Interface {
 public:
  virtual void Write(std::string_view text) = 0;

  // Completes the output and hands a print job on. A job that is never closed is not printed.
  // Returns nothing, or, for a print job that is kept but was not handed on, the one line that
  // says why.
  virtual std::string Close() = 0;
};

// Plain files and the other services of the operating system.
class Dos : public Interface {
 public:
  // Makes room for `count` (20 to 255) open files; RestoreHandleCount undoes that.
  virtual HandleCountResult SetFileHandleCount(int count) = 0;

  // Marks the lowest free number as taken.
  virtual std::optional<int> AllocateFileNumber(FileNumbers& table) = 0;

  // Refuses a keyed file that a station has open.
  virtual DosResult DeleteFile(const std::string& path) = 0;

  // Writes out what was written to the random files that are open.
  virtual void FlushDisk() = 0;

  // A missing file is created empty.
  virtual std::unique_ptr<RandomFile> OpenRandomFile(const std::string& path) = 0;

  // Replaces the file of that path, or begins a print job for PrinterDevice.
  virtual std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) = 0;

  virtual std::int64_t FreeMemoryBytes() const = 0;
};

}  // namespace checkbook
