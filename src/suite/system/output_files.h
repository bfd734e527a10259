#pragma once

#include <memory>
#include <string>

#include "runtime/dos.h"

namespace checkbook {

// The text is stored as it comes, in code page 437.
std::unique_ptr<OutputFile> CreateReportFile(const std::string& path);

// A finished job is the next numbered UTF-8 file of the folder, "000001.txt" and so on. Its path
// is then added to the words of `print_command`, if there are any, which run without a shell.
// Whatever goes wrong is ErrorPrinter.
std::unique_ptr<OutputFile> BeginPrintJob(const std::string& folder,
                                          const std::string& print_command);

}  // namespace checkbook
