#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "frame/program.h"
#include "reports/picture.h"
#include "reports/report_output.h"
#include "reports/report_parameters.h"
#include "reports/roads.h"

namespace checkbook {

// The writes after which a report may describe books that never were.
enum class MindedChanges : std::uint8_t {
  None,
  OfItsAccount,  // to the records of the report's bank account in its files
  OfItsFiles,    // to any record of its files
};

struct ReportDefinition {
  std::string_view program_name;
  std::string_view title;         // printed on every page
  std::string_view screen_title;  // the title, unless one is given
  std::string_view printing_message;
  ReportWidth width = NarrowReport;
  int PrinterShift = 0;  // blanks in front of the columns, which centre them on paper
  ParameterLayout layout;
  bool precedes_posting = false;  // it is printed again until the operator says that it came out
  MindedChanges minds_changes = MindedChanges::None;  // it says so when they came meanwhile
};

// The printing frame: a report reads its parameters, prints, and takes the road for its outcome.
// The frame has the output, the page breaks and the operator's keys; a report supplies its files,
// its headings and its body.
//
// An error drops the print job and leads to ReturnProgram, so nothing is posted, closed or purged
// on the strength of a report that did not come out.
//
// A report reads record by record, and holds no lock meanwhile, so other stations may write between
// two reads. One that minds changes notes the stamps of its files as it opens them and looks at
// them again after its last total: when any changed, the report may describe books that never were,
// and its last line and a message on the screen say that it must be printed again.
class ReportProgram : public Program {
 public:
  void OnCloseFiles() override { CloseReportFiles(); }

 protected:
  using PictureValues = std::initializer_list<PictureValue>;

  ReportProgram(ProgramRun& run, const ReportDefinition& definition)
      : Program{run}, files_{run}, definition_{definition} {}

  // What a report supplies. The parameters are read before any of these is called.

  virtual Roads HandOverRoads() const = 0;
  virtual void OpenReportFiles() = 0;

  // Everything from the first PrintPageHeading to the last total.
  virtual void PrintReportBody() = 0;

  // What every page has below its two heading lines: above the empty line, and below it.
  virtual void PrintSubHeadings() {}
  virtual void PrintColumnHeadings() {}

  // After a printer run that was not terminated, with the files closed.
  virtual void AfterPrinterRun() {}

  // What the frame offers.

  // They stay open to the end of this printing. Open them before the first read.
  void OpenFiles(std::initializer_list<KeyedFile*> files);

  // The bank account of the parameters; its name says so when it is not on file.
  Status ReadReportAccount() { return files_.ReadBankAccount(params_.account); }
  const BankControlRecord& Account() const { return files_.control.Record(); }

  // Walks that mind the operator's keys: F10 suspends them, and Esc ends them and the report.
  template <typename Record, typename Visit>
  void ForEachToPrint(DataFile<Record>& file, Visit visit) {
    ForEachWhile(
        file, OpGetFirst, 0, [this](const Record&) { return PollPrintKeys(); }, visit);
  }
  template <typename Record, typename Visit>
  void ForEachToPrintOfAccount(DataFile<Record>& file, Visit visit, int key_number = 0) {
    file.Record() = {};
    file.Record().BankGlAccount() = Account().BankGlAccount();
    const auto belongs = [this](const Record& record) {
      return PollPrintKeys() && record.BankGlAccount() == Account().BankGlAccount();
    };
    ForEachWhile(file, OpGetGreaterOrEqual, key_number, belongs, visit);
  }

  // Begins a page.
  void PrintPageHeading();

  // Turns the page unless it has room for a block of that many lines.
  void MakeRoomFor(int lines);

  // A line of the columns, which the printer gets shifted.
  void Print(std::string_view text);
  void Print(std::string_view picture, PictureValues values) {
    Print(FillPicture(picture, values));
  }

  void PrintUnshifted(std::string_view text) { output_->PrintLine(text); }
  void PrintEmptyLine() { PrintUnshifted(""); }

  ReportOutput& Output() { return *output_; }
  bool ToScreen() const { return params_.options.ToScreen(); }
  bool ReportTerminated() const { return terminated_; }
  void TerminateReport() { terminated_ = true; }

  DataFiles files_;
  ReportParams params_;

 private:
  void Run() final { RunReportProgram(); }

  [[noreturn]] void RunReportProgram();
  const Road& ChooseNextProgram(const Roads& roads) const;
  void PrintUntilConfirmed();
  bool AwaitSecondEsc();
  void PrintReport();
  bool FilesChanged();
  FileStamp StampToMind(const KeyedFile& file) const;
  void OpenReportOutput();
  void PrintPageFoot();
  void EndReport();
  void CloseReportFiles();

  void ShowPrintingMessage();
  void ShowPrintKeys();
  bool PollPrintKeys();  // false once the operator has terminated the report
  void SuspendPrinting();

  struct OpenFile {
    KeyedFile* file;
    FileStamp stamp;  // as it was opened, when the report minds changes
  };

  ReportDefinition definition_;
  std::vector<OpenFile> open_files_;
  std::optional<ReportOutput> output_;
  std::string print_notice_;  // why the job that was kept was not handed on
  bool terminated_ = false;
};

}  // namespace checkbook
