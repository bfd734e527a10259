#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace checkbook {

// The numbers that the error window shows. Bookkeepers quote them, so they never change.
enum ErrorNumber : std::int16_t {
  ErrorNone = 0,

  // What the machine and the record manager report.
  ErrorIllegalCall = 5,
  ErrorOverflow = 6,
  ErrorFileNotOpen = 52,
  ErrorFileNotFound = 53,
  ErrorFileDamaged = 54,
  ErrorDeviceIo = 57,
  ErrorDiskFull = 61,
  ErrorPrinter = 68,
  ErrorAccessDenied = 70,
  ErrorFileBusy = 71,
  ErrorNoSuchProgram = 73,
  ErrorPathNotFound = 76,

  // What the programs raise themselves.
  ErrorDetailDelete = 93,
  ErrorItemReread = 95,
  ErrorRecordWrite = 98,
  ErrorWorkFile = 99,
  ErrorHandleTable = 111,
  ErrorIndexDefinition = 244,
  ErrorNotStarted = 245,
  ErrorFileSlot = 246,
  ErrorNetworkLock = 249,
  ErrorBadFileOperation = 252,
};

// The reason behind a number, in a bookkeeper's words.
constexpr const char* ReasonOf(ErrorNumber number) {
  switch (number) {
    case ErrorNone: return "No error";
    case ErrorIllegalCall: return "A value is out of range";
    case ErrorOverflow: return "An amount is too large to be stored";
    case ErrorFileNotOpen: return "The file is not open";
    case ErrorFileNotFound: return "The file is missing";
    case ErrorFileDamaged: return "The file is damaged or belongs to something else";
    case ErrorDeviceIo: return "The disk could not be read or written";
    case ErrorDiskFull: return "The disk is full";
    case ErrorPrinter: return "The print job could not be written or handed on";
    case ErrorAccessDenied: return "Access denied";
    case ErrorFileBusy: return "Another station has kept the file busy for too long";
    case ErrorNoSuchProgram: return "The next program cannot be started";
    case ErrorPathNotFound: return "The folder does not exist";
    case ErrorDetailDelete: return "A distribution line could not be deleted";
    case ErrorItemReread: return "An item could not be read back from the work file";
    case ErrorRecordWrite: return "A record could not be written";
    case ErrorWorkFile: return "The work file is incomplete or could not be created";
    case ErrorHandleTable: return "The limit of open files could not be changed";
    case ErrorIndexDefinition: return "The file's dictionary entry is missing or invalid";
    case ErrorNotStarted: return "This program must be started from the checkbook menu";
    case ErrorFileSlot: return "No file number or workstation record is available";
    case ErrorNetworkLock: return "The files could not be locked; another station may be posting";
    case ErrorBadFileOperation: return "The file does not support this operation";
  }
  return "Unexpected error";
}

inline std::string ErrorLine(ErrorNumber number) {
  return "Error " + std::to_string(number) + ": " + ReasonOf(number) + '.';
}

// A numbered run-time error. It ends in the program's error trap (frame/program.h).
class RunTimeError : public std::exception {
 public:
  explicit RunTimeError(ErrorNumber number, std::string_view file = {})
      : number_{number}, file_{file} {}

  ErrorNumber Number() const { return number_; }
  const char* what() const noexcept override { return ReasonOf(number_); }

  // The file at fault. When it is empty, that of the last record operation is named.
  const std::string& File() const { return file_; }
  void Blame(std::string_view file) { file_ = file; }

 private:
  ErrorNumber number_;
  std::string file_;
};

}  // namespace checkbook
