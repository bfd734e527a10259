/*
 * Turns a company's settings into the block with which a station starts. The settings are first
 * packed into a system record, together with fixed colours and a lookup key; the block then takes
 * that record along with the paths, the station's number and the print command. The folders of a
 * networked station are made last, once its work path is known.
 */
#include "suite/company/settings.h"

#include "frame/text.h"
#include "runtime/keyboard.h"
#include "suite/system/descriptor.h"

namespace checkbook {
namespace {

SystemRecord SystemRecordOf(const CompanySettings& settings) {
  SystemRecord record;
  record.Set(SystemRecord::NetworkFlag, settings.network ? 1 : 0);
  record.CompanyCode() = settings.code;
  record.CompanyName() = settings.name;
  record.ReportHeading() = settings.heading;
  // The record counts the other way round: 1 stands for the month first, so day_first = false
  // gives 1.
  record.Set(SystemRecord::DateOrderFlag, settings.day_first ? 0 : 1);
  record.ExpertFlag() = settings.expert ? "X" : "";
  record.CheckbookInstalled() = "1";
  record.SetSelectedAccount(0);

  record.SpecialKeys() = std::string(4, '\0');
  record.Set(SystemRecord::LookupKey1, ScanCodeOf(KeyF2));

  record.Set(FrameColours, {0, 3});
  record.Set(SystemRecord::BorderColour, 3);
  record.Set(EmphasisColours, {14, 1});
  record.Set(NormalColours, {7, 1});
  record.Set(DataColours, {15, 1});
  record.Set(MessageColours, {15, 4});
  record.Set(HighlightColours, {0, 7});
  return record;
}

}  // namespace

HandOverBlock NewHandOverBlock(const CompanySettings& settings, const std::string& data_path,
                               int station_number) {
  HandOverBlock block;
  block.RunParameter = "0";
  block.DataPath = block.WorkPath = data_path;
  block.SystemSettings = SystemRecordOf(settings);
  block.ReturnProgram = MenuProgram;
  block.PrinterEject = "\f";
  block.StationNumber = station_number;
  block.PrintCommand = settings.print_command;
  block.PrintRefusal = settings.print_refusal;
  if (settings.network) {
    const std::string station = ZeroFilled(station_number, 3);
    // Station 7 with its data in "d/" works in "d/stations/007/". Without a network the work path
    // stays the data path.
    block.WorkPath += Join("stations/", station, '/');
    // The first work file reports a folder that could not be made, and the command line a link.
    MakeSharedFolder(data_path + "stations");
    MakeSharedFolder(block.WorkPath);
  }
  return block;
}

}  // namespace checkbook
