/*
 * Prepares a report on one bank account and passes control to the options program. The run step
 * picks the report, and the account's heading travels in the shared block's ReportParameters.
 */
#include "programs/printrun/report_run_control.h"

#include "files/selected_account.h"
#include "frame/text.h"
#include "reports/report_parameters.h"

namespace checkbook {
namespace {

constexpr int ParametersLength = 83;

struct AccountReport {
  std::string_view program;
  OptionCodes codes;
  std::string_view default_basis;
};

constexpr AccountReport CashDetail{"CSHALL", {1, 1}, "T"};
constexpr AccountReport Register{"REGISTR", {2, 1}, ""};

}  // namespace

void ReportRunControl::StartAccountReport() {
  run_.Introduce("PRINTRUN");
  files_.CallBankControlFile(OpOpen);
  RequireSelectedBankAccount(*this, files_);

  const AccountReport& report = run_.Step() == 1 ? CashDetail : Register;
  block_.ReportParameters =
      Join(ReportMarker, ReportMarker,
           ReportAccountHeading(files_.control.Record(), ParametersLength), report.default_basis);
  // Closed here because StartReportOptions does not come back, as [[noreturn]] on this method
  // requires.
  OnCloseFiles();
  StartReportOptions(run_, report.program, report.codes);
}

}  // namespace checkbook
