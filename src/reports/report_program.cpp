/*
 * Runs a report from its parameters to the program that follows it. RunReportProgram prints once,
 * or repeats until the operator confirms when a posting depends on the paper, and then picks the
 * road by terminated_ and the destination. Each printing opens the files, notes their stamps, lets
 * the report print its body, compares the stamps, finishes the output and closes the files. Esc
 * only sets terminated_: the walks stop at their next record, and the rest of the printing still
 * runs to its orderly end.
 */
#include "reports/report_program.h"

#include <algorithm>
#include <span>
#include <utility>

#include "frame/text.h"
#include "reports/net_print.h"

namespace checkbook {
namespace {

constexpr int ProgressRow = 13;

constexpr std::string_view BooksChanged =
    "The books changed while this report was made: print it again.";

}  // namespace

void ReportProgram::RunReportProgram() {
  run_.Introduce(definition_.program_name);
  block_.ScreenTitle =
      definition_.screen_title.empty() ? definition_.title : definition_.screen_title;
  console_.ShowNewScreen();
  block_.RunParameter = "2";
  // The parameters come first, because the roads, the destination and the files may all depend on
  // them.
  params_ = ParseReportParams(block_.ReportParameters, definition_.layout);
  const Roads roads = HandOverRoads();
  if (!roads.caller.empty()) block_.NextProgram = roads.caller;

  if (definition_.precedes_posting) {
    PrintUntilConfirmed();
  } else {
    PrintReport();
  }
  // A terminated report, or one on the screen, gets no follow-up work.
  if (!terminated_ && !ToScreen()) AfterPrinterRun();
  TakeRoad(run_, ChooseNextProgram(roads));
}

const Road& ReportProgram::ChooseNextProgram(const Roads& roads) const {
  if (terminated_) return roads.terminated;
  return ToScreen() ? roads.screen : roads.printer;
}

// Leaves with terminated_ unset only on a Yes, so the printer road, which may lead to posting, is
// not taken on an unconfirmed report. A No prints again from the first page with the files opened
// afresh.
void ReportProgram::PrintUntilConfirmed() {
  constexpr std::string_view Question = "Did the report print correctly ?";
  while (!terminated_) {
    PrintReport();
    // Released before the question, since on a network the operator can judge the paper only once
    // the job has gone to its queue.
    ReleaseNetPrintJob(run_, params_.options);
    if (terminated_) return;
    console_.SetNormalColours();
    console_.BlankLine(ProgressRow);
    console_.SetMessageColours();
    const YesNoAnswer answer = console_.ConfirmYesNo(ProgressRow, Question);
    if (answer == YesNoAnswer::Yes) return;
    terminated_ = answer == YesNoAnswer::Escape && AwaitSecondEsc();
  }
}

// Esc at the question prints again, and the way out is to terminate that printing. It is over
// before anybody could, so it waits a moment first.
bool ReportProgram::AwaitSecondEsc() {
  console_.ShowStatusMessage("Printing again.  Press <Esc> to terminate printing.");
  for (;;) {
    const std::optional<Key> key = run_.runtime.keyboard.AwaitKeyFor(std::chrono::seconds{1});
    // No key within a second gives false, and the report prints again; Esc gives true. Any other
    // key is dropped and starts a new second.
    if (!key || key == KeyEsc) return key.has_value();
  }
}

void ReportProgram::PrintReport() {
  // The files come before the output and the body, so that their stamps are older than the first
  // record read.
  OpenReportFiles();
  OpenReportOutput();
  ShowPrintingMessage();
  ShowPrintKeys();
  PrintReportBody();
  // Must stand before OnCloseFiles, which empties the list of files and stamps. A terminated
  // report is not checked, as it is marked incomplete anyway.
  const bool changed = !terminated_ && FilesChanged();
  if (changed) {
    // Two lines, the empty one and the warning, are kept together on a page.
    MakeRoomFor(2);
    PrintEmptyLine();
    PrintUnshifted(Join("*** ", BooksChanged, " ***"));
  }
  EndReport();
  // Called through the virtual method, so that a report which overrides it can close what it
  // opened itself. The next printing then starts with an empty list.
  OnCloseFiles();
  if (!print_notice_.empty() || changed) {
    console_.SetNormalColours();
    console_.BlankLine(ProgressRow);  // the printing is over
  }
  // The report is whole and kept, so the run goes on once the user has read why it did not go
  // to the printer.
  if (!print_notice_.empty()) {
    console_.ShowMessageAndWait(Join(std::exchange(print_notice_, {}), "  Press <Enter>."));
  }
  if (changed) {
    console_.Beep();
    console_.ShowMessageAndWait(Join(BooksChanged, "  Press <Enter>."));
  }
}

bool ReportProgram::FilesChanged() {
  if (definition_.minds_changes == MindedChanges::None) return false;
  return std::ranges::any_of(
      open_files_, [this](const OpenFile& open) { return StampToMind(*open.file) != open.stamp; });
}

FileStamp ReportProgram::StampToMind(const KeyedFile& file) const {
  // A stamp is compared only with one of the same kind, so opening and checking both come through
  // here.
  return definition_.minds_changes == MindedChanges::OfItsAccount
             ? file.StampOfAccount(params_.account)
             : file.Stamp();
}

void ReportProgram::OpenReportOutput() {
  // Makes a new output for each printing, so a repeated report starts again at page 1.
  output_.emplace(run_, ToScreen(), definition_.title, definition_.width);
}

void ReportProgram::EndReport() {
  // The foot has to be written before Finish, which closes the output.
  PrintPageFoot();
  print_notice_ = output_->Finish();
  // The job is handed to the print command, which may take long while the screen still offers to
  // terminate the printing. A key pressed meanwhile answers nothing that comes after.
  if (!ToScreen()) console_.FlushKeys();
}

void ReportProgram::OpenFiles(std::initializer_list<KeyedFile*> files) {
  // Listed before they are opened, so that CloseReportFiles also reaches them when an open in the
  // middle of the list fails.
  for (KeyedFile* file : files) open_files_.push_back({.file = file, .stamp = {}});
  ApplyOpToFiles(OpOpen, files);
  if (definition_.minds_changes == MindedChanges::None) return;
  // Stamps just the files of this call. If a report opens two files and later a third, the first
  // two keep their earlier stamps, and changes made in between are still noticed.
  for (OpenFile& open : std::span{open_files_}.last(files.size())) {
    open.stamp = StampToMind(*open.file);
  }
}

void ReportProgram::CloseReportFiles() {
  // The output goes first; a job that has not been finished is dropped with it.
  output_.reset();
  for (const OpenFile& open : open_files_) open.file->Access(OpClose);
  open_files_.clear();
}

void ReportProgram::PrintPageHeading() {
  output_->BeginPage();
  PrintSubHeadings();
  PrintEmptyLine();
  PrintColumnHeadings();
}

void ReportProgram::PrintPageFoot() {
  // Once Esc is pressed, a page turned by the remaining totals bears this mark too, not just the
  // last one.
  if (terminated_) output_->Write("*****  PRINTING TERMINATED BY THE OPERATOR *****");
}

void ReportProgram::MakeRoomFor(int lines) {
  if (output_->HasRoomFor(lines)) return;
  // The foot goes to the page being left, so it must come before the heading, which ejects that
  // page.
  PrintPageFoot();
  PrintPageHeading();
}

void ReportProgram::Print(std::string_view text) {
  // The shift is for paper only; on the screen the columns start at the left edge.
  PrintUnshifted(Blanks(ToScreen() ? 0 : definition_.PrinterShift).append(text));
}

void ReportProgram::ShowPrintingMessage() {
  console_.SetColours(console_.ColoursOf(DataColours).Blinking());
  console_.ShowMessage(ProgressRow, definition_.printing_message);
}

void ReportProgram::ShowPrintKeys() {
  console_.ShowStatusMessage(
      "Press <F10> to suspend printing.  Press <Esc> to terminate printing.");
  // Keys pressed before the offer was shown must not suspend or end the printing.
  console_.FlushKeys();
}

bool ReportProgram::PollPrintKeys() {
  // Does not wait: it takes at most one key for each record, and ignores keys other than Esc and
  // F10.
  const std::optional<Key> key = run_.runtime.keyboard.PollKey();
  if (key == KeyEsc) terminated_ = true;
  if (key == KeyF10) SuspendPrinting();
  return !terminated_;
}

void ReportProgram::SuspendPrinting() {
  console_.ShowStatusMessage("Press <F10> to continue printing.");
  console_.FlushKeys();
  // Esc does not count here; the operator must continue with F10 before the printing can be
  // terminated.
  while (console_.WaitForKey() != KeyF10) {
  }
  ShowPrintKeys();
}

}  // namespace checkbook
