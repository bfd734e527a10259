/*
 * Writes one printing of a report to the printer or to the report file, opening it in the
 * constructor and closing it in Finish. BeginPage starts the line count that HasRoomFor checks,
 * and PrintLine adds to it, while Write leaves it alone. Opening, writing and closing all run
 * through NamingTheOutput, so that an error carries the name of the output.
 */
#include "reports/report_output.h"

#include "frame/text.h"
#include "reports/picture.h"

namespace checkbook {

std::string ReportFileName(const HandOverBlock& block) {
  return Join("REPORT.", block.SystemSettings.CompanyCode());
}

template <typename Step>
void ReportOutput::NamingTheOutput(Step step) {
  try {
    step();
  } catch (const RunTimeError&) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept.
    run_.request.FileName = path_.substr(path_.rfind('/') + 1);
    throw;
  }
}

ReportOutput::ReportOutput(ProgramRun& run, bool to_screen, std::string_view title,
                           ReportWidth width)
    : run_{run},
      path_{to_screen ? run.block.WorkPath + ReportFileName(run.block)
                      : std::string{PrinterDevice}},
      page_start_{width == WideReport ? run.block.PrinterSetup132 : run.block.PrinterSetup80},
      heading_{BuildReportHeading(title, run.block.SystemSettings.ReportHeading(), width)},
      run_time_{run.runtime.clock.Now()},
      number_{run} {
  NamingTheOutput([this] { file_ = run_.runtime.dos.OpenOutputFile(path_); });
}

void ReportOutput::BeginPage() {
  // The eject belongs to the page before, so the first page has none; Finish ejects the last one.
  if (page_number_ > 0) Write(run_.block.PrinterEject);
  ++page_number_;
  LineCount = 0;
  // The setup string takes a counted line of its own, so with the two headings a page starts at 3
  // and has room for 57 more.
  PrintLine(page_start_);
  PrintLine(
      FillPicture(heading_.HeadingLine1, {RunDate(run_time_), RunTime(run_time_), page_number_}));
  PrintLine(heading_.HeadingLine2);
}

void ReportOutput::PrintLine(std::string_view text) {
  CountLine();
  PrintCountedLine(text);
}

void ReportOutput::PrintCountedLine(std::string_view text) { Write(Join(text, '\n')); }

void ReportOutput::Write(std::string_view text) {
  NamingTheOutput([&] { file_->Write(text); });
}

std::string ReportOutput::Finish() {
  Write(Join(run_.block.PrinterSetup80, run_.block.PrinterEject, '\n'));
  std::string notice;
  NamingTheOutput([&] { notice = file_->Close(); });
  return notice;
}

}  // namespace checkbook
