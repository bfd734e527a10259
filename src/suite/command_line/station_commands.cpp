/*
 * Makes the terminal a station of the company and runs programs on it through Supervise.
 * RunStation builds the hand-over block, and PrepareStart then fills it in as the menu would and
 * decides which program comes first. That need not be the one asked for, since an account may have
 * to be picked or options asked for beforehand. CommandError carries the refusals made here to the
 * user.
 */
#include "suite/command_line/station_commands.h"

#include <filesystem>

#include "files/checkbook_records.h"
#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/company/company_files.h"
#include "suite/company/settings_file.h"
#include "suite/company/station_number.h"
#include "suite/host/exec.h"
#include "suite/host/menu_rules.h"
#include "suite/host/supervisor.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

bool HasGeneralLedger(const std::string& data_path) {
  // One record in the file is enough; an empty file counts as no general ledger.
  return WithCompanyFile(data_path, "GLCTL",
                         [](CompanyFile& file) { return file.Access(OpGetFirst) == StatusOk; });
}

// Looks the account up by key and puts its position, mode and number in the block.
void SelectAccount(HandOverBlock& block, std::string_view account) {
  WithCompanyFile(block.DataPath, "CBCTRL", [&](CompanyFile& file) {
    BankControlRecord control;
    control.BankGlAccount() = account;
    file.Record() = control.Image();
    // Reading the field back shows whether it holds the account just as given. If not, the search
    // is skipped, as the altered text might find another account.
    if (control.BankGlAccount() != account || file.Access(OpGetEqual) != StatusOk) {
      throw CommandError{Join("there is no bank account ", account)};
    }
    // The read filled the file's own buffer, so `control` needs a copy before its mode can be
    // read.
    control.Image() = file.Record();
    block.SystemSettings.SetSelectedAccount(file.Position());
    block.SystemSettings.AccountMode() = control.InitialMode() ? "I" : "X";
    block.SystemSettings.SelectedGlAccount() = control.BankGlAccount();
  });
}

std::string RunParameterOf(const Arguments& arguments) {
  const auto step = arguments.ValueOf("--run");
  if (step && !IsDigits(*step)) throw CommandError{"--run needs a whole number"};
  // The step goes through a number and back, so the block gets it in FormatNumber's form and not
  // as typed. Without --run it is 0.
  return FormatNumber(step ? WholeNumber(*step) : 0);
}

// Prepares the block as the menu would, and returns the program to begin with.
std::string_view PrepareStart(const Arguments& arguments, std::string_view program,
                              HandOverBlock& block) {
  block.RunParameter = RunParameterOf(arguments);
  const auto parameters = arguments.ValueOf("--parameters");
  block.ScreenTitle = MenuTitle;
  const auto account = arguments.ValueOf("--account");
  // Must come before the mode is read below, as it sets AccountMode.
  if (account) SelectAccount(block, *account);
  // Given parameters take the place of the options step, so this check applies without them alone.
  if (!parameters) {
    const bool initial_mode = block.SystemSettings.AccountMode() == "I";
    RefuseStepAfterOptions(program, block.RunParameter, initial_mode);
  }

  std::string_view first = program;
  if (const MenuEntry* entry = FindMenuEntry(program, block.RunParameter)) {
    // The program needs an account and none was named, so the station begins with the errand of
    // picking one.
    if (!account && entry->need != AccountNeed::None) {
      return PrepareErrand(block, *entry, Errand::PickAccount);
    }
    // Runs even with --parameters, so the entry is still prepared or refused, although `program`
    // then replaces `first`.
    first = PrepareOrRefuse(block, *entry);
  }

  if (!parameters) return first;
  const std::optional<std::string> text = FromUtf8(*parameters);
  if (!text) throw CommandError{"--parameters holds a character that code page 437 lacks"};
  block.ReportParameters = *text;
  return program;  // there is nothing left for KVOROPTS to ask
}

// The station's work files and report file would be written wherever a link planted in place of
// its folder leads. The company's folder itself may be reached through one.
void RefuseLinkedWorkFolder(const HandOverBlock& block) {
  // Without a work folder of its own, the station works in the company's folder, which may be a
  // link.
  if (block.WorkPath == block.DataPath) return;
  // Both levels are looked at, as a link at either one leads elsewhere. The last character of
  // WorkPath is cut off because a path with a closing slash would be followed through the link,
  // and is_symlink would then answer for its target.
  for (const std::string& folder :
       {block.DataPath + "stations", block.WorkPath.substr(0, block.WorkPath.size() - 1)}) {
    std::error_code missing;  // the first work file reports a folder that could not be made
    if (std::filesystem::is_symlink(folder, missing)) {
      throw CommandError{Join(folder, ": refused, as it is a symbolic link")};
    }
  }
}

// The name is checked before a station number is taken, and linked folders are refused before the
// first company file is opened.
int RunStation(const Arguments& arguments, std::string_view program, bool ends_at_menu) {
  const CompanySettings settings = ReadCompanySettings(arguments.DataPath());
  if (!IsOurProgram(program)) throw CommandError{Join("there is no program ", program)};

  const std::string data_path = std::filesystem::absolute(arguments.DataPath());
  // Lives to the end of this function, and so for as long as Supervise runs.
  const StationNumber station{data_path, settings.network};
  HandOverBlock block = NewHandOverBlock(settings, data_path, station.Value());
  RefuseLinkedWorkFolder(block);
  block.GLInstalled = HasGeneralLedger(data_path);
  const std::string_view first = PrepareStart(arguments, program, block);
  return Supervise(first, {.block = block, .ends_at_menu = ends_at_menu});
}

}  // namespace

int OpenCommand(const Arguments& arguments, const Streams& /*streams*/) {
  return RunStation(arguments, MenuProgram, /*ends_at_menu=*/false);
}

int StartCommand(const Arguments& arguments, const Streams& /*streams*/) {
  // Kept in a local variable because `program` is passed on as a view, which must stay valid until
  // RunStation returns.
  const std::string program = UpperCase(arguments.Operand("PROGRAM"));
  return RunStation(arguments, program, /*ends_at_menu=*/program != MenuProgram);
}

}  // namespace checkbook
