/*
 * Turns the words of two sub-commands into a hand-over block and hands it to Supervise, whose
 * result is the exit status. RunStation reads the settings, checks the program name, takes a
 * station number, builds the block and lets ApplyOptions change it before the first program
 * starts. Find serves both lookups, in GLCTL and CBCTRL, by reading records in order. Trouble
 * found here is raised as CommandError.
 */
#include "suite/command/station_commands.h"

#include <filesystem>

#include "files/checkbook_records.h"
#include "files/suite_records.h"
#include "frame/code_page.h"
#include "frame/text.h"
#include "suite/company/settings_file.h"
#include "suite/company/station_number.h"
#include "suite/host/exec.h"
#include "suite/host/supervisor.h"
#include "suite/records/record_store.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

// The position of the first record that is `wanted`, which is left in `record`.
template <typename Record, typename Wanted>
std::optional<std::int64_t> Find(const std::string& data_path, const std::string& file,
                                 Record& record, Wanted wanted) {
  const auto store = OpenRecordStore(data_path, data_path);
  FileRequest request{.FileName = file};
  // Each read overwrites the caller's record, which `wanted` sees through its own reference. A
  // file error is raised here, while a status other than StatusOk merely gives false.
  const auto perform = [&](FileOperation operation) {
    request.FileOp = operation;
    store->Perform(request, record.Bytes(), {});
    if (request.FileErrorNumber != ErrorNone) {
      throw CommandError{Join(data_path, file, ": ", ReasonOf(request.FileErrorNumber))};
    }
    return request.FileStatus == StatusOk;
  };
  perform(OpOpen);
  // Reads from the first record on, through the whole file if need be. The first read that is not
  // StatusOk ends the search without a position.
  for (FileOperation read = OpGetFirst; perform(read); read = OpGetNext) {
    if (wanted()) return request.FilePosition;
  }
  return std::nullopt;
}

bool HasGeneralLedger(const std::string& data_path) {
  GlControlRecord control;
  return Find(data_path, "GLCTL", control, [] { return true; }).has_value();
}

void SelectAccount(HandOverBlock& block, std::string_view account) {
  BankControlRecord control;
  // The scan stops with the matching record still in `control`, so the InitialMode read below
  // belongs to the account that was found.
  const auto position =
      Find(block.DataPath, "CBCTRL", control, [&] { return control.BankGlAccount() == account; });
  if (!position) throw CommandError{Join("there is no bank account ", account)};
  block.SystemSettings.SetSelectedAccount(*position);
  block.SystemSettings.AccountMode() = control.InitialMode() ? "I" : "X";
}

void ApplyOptions(const Arguments& arguments, HandOverBlock& block) {
  if (const auto step = arguments.ValueOf("--run")) {
    if (step->empty() || !IsDigits(*step)) throw CommandError{"--run needs a whole number"};
    block.RunParameter = *step;
  }
  if (const auto parameters = arguments.ValueOf("--parameters")) {
    const std::optional<std::string> text = FromUtf8(*parameters);
    if (!text) throw CommandError{"--parameters holds a character that code page 437 lacks"};
    block.ReportParameters = *text;
  }
  if (const auto account = arguments.ValueOf("--account")) SelectAccount(block, *account);
}

int RunStation(const Arguments& arguments, std::string_view program, bool ends_at_menu) {
  const CompanySettings settings = ReadCompanySettings(arguments.DataPath());
  if (!IsOurProgram(program)) throw CommandError{Join("there is no program ", program)};

  const std::string data_path = std::filesystem::absolute(arguments.DataPath());
  // A named object, so that it lives until Supervise has returned.
  const StationNumber station{data_path, settings.network};
  HandOverBlock block = NewHandOverBlock(settings, data_path, station.Value());
  block.GLInstalled = HasGeneralLedger(data_path);
  // Must follow the making of the block: SelectAccount searches in block.DataPath, and the options
  // replace values already in the block.
  ApplyOptions(arguments, block);
  return Supervise(program, {.block = block, .ends_at_menu = ends_at_menu});
}

}  // namespace

int OpenCommand(const Arguments& arguments, const Streams& /*streams*/) {
  return RunStation(arguments, MenuProgram, /*ends_at_menu=*/false);
}

// Starting the menu by name gives the same call as OpenCommand, with ends_at_menu false.
int StartCommand(const Arguments& arguments, const Streams& /*streams*/) {
  const std::string program = UpperCase(arguments.Operand("PROGRAM"));
  return RunStation(arguments, program, /*ends_at_menu=*/program != MenuProgram);
}

}  // namespace checkbook
