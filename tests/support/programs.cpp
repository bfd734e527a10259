/*
 * Maps program names to the functions that run them, so that a Station can run inside the test
 * process what are otherwise separate executables. Station looks a name up when a test starts a
 * program by name, and again for each hand-over that it follows in a chain. It turns the null for
 * an unknown name into an exception.
 */
#include "support/programs.h"

#include <map>

#include "programs/bankdef/account_maintenance.h"
#include "programs/bankpik/account_picker.h"
#include "programs/clearing/clearing.h"
#include "programs/cshall/cash_detail_report.h"
#include "programs/cshtot/cash_summary_report.h"
#include "programs/dwentry/misc_entry_program.h"
#include "programs/dwledgr/misc_posting.h"
#include "programs/dwprint/misc_items_report.h"
#include "programs/finalize/reconciliation_driver.h"
#include "programs/gltrail/journal_report.h"
#include "programs/opnitems/beginning_items_program.h"
#include "programs/printrun/report_run_control.h"
#include "programs/proofrpt/reconciliation_report.h"
#include "programs/registr/check_register.h"
#include "programs/settlist/cleared_items_report.h"
#include "programs/xferrpt/transfers_report.h"
#include "programs/xfersin/transfer_posting.h"
#include "suite/kvodispl/report_display.h"
#include "suite/kvoropts/report_options.h"
#include "suite/menu/menu.h"

namespace checkbook {

ProgramEntry FindProgram(std::string_view name) {
  // Built on the first call and kept from then on. The keys are views of string literals, which
  // last as long as the process. A program that is to be started by name, or reached in a chain,
  // needs a line here and its header above.
  static const std::map<std::string_view, ProgramEntry> programs = {
      // One line for each executable.
      // clang-format off
      {"BANKDEF", RunProgram<AccountMaintenance>},
      {"BANKPIK", RunProgram<AccountPicker>},
      {"CLEARING", RunProgram<Clearing>},
      {"CSHALL", RunProgram<CashDetailReport>},
      {"CSHTOT", RunProgram<CashSummaryReport>},
      {"DWENTRY", RunProgram<MiscEntryProgram>},
      {"DWLEDGR", RunProgram<MiscPosting>},
      {"DWPRINT", RunProgram<MiscItemsReport>},
      {"FINALIZE", RunProgram<ReconciliationDriver>},
      {"GLTRAIL", RunProgram<JournalReport>},
      {"KVODISPL", RunProgram<ReportDisplay>},
      {"KVOROPTS", RunProgram<ReportOptions>},
      {"MENU", RunProgram<SuiteMenu>},
      {"OPNITEMS", RunProgram<BeginningItemsProgram>},
      {"PRINTRUN", RunProgram<ReportRunControl>},
      {"PROOFRPT", RunProgram<ReconciliationReport>},
      {"REGISTR", RunProgram<CheckRegister>},
      {"SETTLIST", RunProgram<ClearedItemsReport>},
      {"XFERRPT", RunProgram<TransfersReport>},
      {"XFERSIN", RunProgram<TransferPosting>},
      // clang-format on
  };
  // An unknown name is an answer here and not an error, so the lookup uses find, where at would
  // throw.
  const auto found = programs.find(name);
  return found != programs.end() ? found->second : nullptr;
}

}  // namespace checkbook
