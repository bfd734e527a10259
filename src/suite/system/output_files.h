#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/dos.h"

namespace checkbook {

// The text is stored as it comes, in code page 437.
std::unique_ptr<OutputFile> CreateReportFile(const std::string& path);

// A finished job is the next free numbered UTF-8 file of the folder, "000001.txt" and so on, which
// nobody but its owner may change. Its name is then added to the words of `print_command`, if
// there are any, which run in that folder without a shell. The command is not run, and Close
// returns the one line that says why and that the job is kept, when the company refused it
// (`print_refusal` says why) or when others than root and the user could swap the job. It returns
// that line too when the command cannot be started or fails. Whatever else goes wrong, in writing
// the job, is ErrorPrinter, and no job is kept; but a write that finds no room, on a full disk or
// past the limit of a file's size, is ErrorDiskFull, as it is for every other file.
std::unique_ptr<OutputFile> BeginPrintJob(const std::string& folder,
                                          const std::string& print_command,
                                          const std::string& print_refusal);

// Makes the printer's folder of a new company: sticky, as /tmp is, so that all may add jobs and
// only a job's owner can rename or remove it. Raises RunTimeError.
void MakePrinterFolder(const std::string& folder);

// The name by which a line for the user calls a print command: the file name of its first word.
std::string PrintCommandName(std::string_view command);

}  // namespace checkbook
