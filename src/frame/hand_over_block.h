#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/system_record.h"
#include "runtime/dos.h"
#include "runtime/record_manager.h"
#include "runtime/screen.h"

namespace checkbook {

// All that travels from one program to the next. The menu fills it; a program changes only the
// members that are its business, and the next one finds the rest as it was. A new member must
// also be listed in suite/host/parcel.cpp.
struct HandOverBlock {
  std::string RunParameter;  // the step to run, by its numeric value; never empty
  std::string ScreenTitle;
  std::string ProgramName;  // of the running program and its help file
  std::string NextProgram;
  std::string ReportParameters;  // see reports/report_parameters.h
  std::string DataPath;          // the company's folder, ending in "/"
  bool GLInstalled = false;
  std::array<int, 4> EditorSettings{};
  std::string ReportScratch1;
  std::string ReportScratch2;
  std::array<int, 9> ReturnPath{};  // the way back through the suite's menus
  SystemRecord SystemSettings;
  std::string ReturnProgram;  // the menu
  std::string PrinterEject;
  std::string PrinterSetup132;
  std::string PrinterSetup80;
  std::string ReportState;  // "INIT" or "3" inside a reconciliation, else empty
  Colours Emphasis;         // set by every start-up from SystemSettings
  Colours Normal;
  Colours Data;
  FileNumbers FileNumberTable{};
  CreateBlock IndexCreateBlock{};

  // What a step has shown the user, for the later step that acts on it. Empty before that.
  FileStamp ListedPostFile;        // CBPOST as XFERRPT listed it
  FileStamp ListedBankAccounts;    // CBCTRL then
  std::string ListedLostAccounts;  // those that CBPOST named and CBCTRL lacked, one after the other
  FileStamp ListedMiscItems;       // the account, and its items and lines, as DWPRINT listed them
  std::string ListedMiscDigest;    // of those items, and of all their unposted lines
  std::int64_t ListedMiscNewestItem = 0;  // the serial of the newest of those items
  std::int64_t ListedMiscNewestLine = 0;  // the newest serial of CBGLDET, as DWPRINT began
  std::string LastStatementDate;          // the account's, when the reconciliation began
  FileStamp ReportedItemFile;      // its items, as the reconciliation's first report began to read
  std::string ReportedItemDigest;  // of those of the statement's reach, then

  // The station's own, set when it opens the company.
  int StationNumber = 0;
  std::string WorkPath;      // for work files and the report file, ending in "/"
  std::string PrintCommand;  // receives each finished print job; empty for none
  std::string PrintRefusal;  // why company.ini's print command is not run, if it is not

  bool operator==(const HandOverBlock&) const = default;
};

// Clears the last entry of ReturnPath that is in use.
void DropLastReturnEntry(HandOverBlock& block);

}  // namespace checkbook
