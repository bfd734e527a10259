#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "frame/program.h"
#include "suite/kvoropts/option_forms.h"

namespace checkbook {

// KVOROPTS: asks for the options of the report in ProgramName, writes them into ReportParameters in
// that report's layout, and starts the next program. It always waits for the user, so a report that
// hands back to it is never run again unasked. Esc leaves the string as it came.
class ReportOptions final : public Program {
 public:
  explicit ReportOptions(ProgramRun& run) : Program{run}, files_{run} {}

  void OnCloseFiles() override { files_.CallBankControlFile(OpClose); }

 private:
  void Run() override;

  void TakeParameters();
  void ReadLastStatement();
  std::string CompletedParameters() const;
  std::string ProgramToStart() const;

  void DrawForm();
  void DrawValue(std::size_t index);

  // These are false when the user gives up.
  bool AskFields();
  bool AskToGoOn();

  // Brings the value into its stored form, or says what is wrong with it.
  bool Accept(std::size_t index);
  std::string ObjectionTo(OptionKind kind, const std::string& value) const;
  bool ConfirmStatementDate(const std::string& date);  // YYMMDD

  DataFiles files_;
  OptionForm form_;
  std::string account_heading_;      // empty for a report on all accounts
  std::vector<std::string> values_;  // one for each field of the form
  std::optional<BankControlRecord> last_statement_;
  std::string confirmed_date_;
};

}  // namespace checkbook
