#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/program_run.h"
#include "reports/page_heading.h"

namespace checkbook {

enum ReportWidth : std::uint8_t { NarrowReport = 80, WideReport = 132 };

// The most lines that a page is to hold, its headings included.
inline constexpr int PageSize = 60;

// The name of the report file, which lies in WorkPath.
std::string ReportFileName(const HandOverBlock& block);

// One printing of a report, to the printer or into the report file: the printer's control strings,
// the two lines that head every page, and the count of lines and pages.
//
// Failures are RunTimeErrors, for which the error window names the output. A print job that is
// destroyed before Finish is not printed.
class ReportOutput {
 public:
  ReportOutput(ProgramRun& run, bool to_screen, std::string_view title, ReportWidth width);

  // Ejects the page before, if there is one, and writes the two heading lines.
  void BeginPage();

  int PageNumber() const { return page_number_; }
  bool HasRoomFor(int lines) const { return LineCount + lines <= PageSize; }

  void PrintLine(std::string_view text);

  // The two halves of PrintLine, for a line that takes its room before others are printed.
  void CountLine() { ++LineCount; }
  void PrintCountedLine(std::string_view text);

  // Without a line end.
  void Write(std::string_view text);

  // Resets the printer, ejects the last page and hands the job on. Returns nothing, or the line
  // that says why a print job that is kept was not handed on.
  std::string Finish();

 private:
  template <typename Step>
  void NamingTheOutput(Step step);

  ProgramRun& run_;
  std::string path_;
  std::string page_start_;
  PageHeading heading_;
  LocalTime run_time_;
  FileNumber number_;
  std::unique_ptr<OutputFile> file_;
  int page_number_ = 0;
  int LineCount = 0;
};

}  // namespace checkbook
