#pragma once

#include <string>

#include "files/record_file.h"
#include "frame/record.h"

namespace checkbook {

// ZQTRANS.DAT: which station holds which files. A record that stays busy tells of a posting that
// did not end; no program clears it.
struct StationRecord : FixedRecord<256> {
  RECORD_FIELD(StationId, 1, 3);
  RECORD_FIELD(StationCompanyCode, 4, 3);
  RECORD_FIELD(FilesInUse, 7, 240);  // blank while idle, else the posting's TransactionFileList
};

// The workstation file, and this station's record in it.
class StationFile {
 public:
  explicit StationFile(Gateway& gateway)
      : run_{gateway.Run()}, file_{gateway, "ZQTRANS.DAT", record_.Bytes()} {}

  // Claims the first record that is an empty slot or this station's and idle, or else a new one.
  void OpenStationRecord();

  // Rewrites the claimed record. Raises ErrorFileSlot when another station has changed it.
  void SetFilesInUse(std::string_view file_list);

  // Harmless when the file is not open.
  void CloseStationRecord() { AccessStationFile(OpClose); }

 private:
  Status AccessStationFile(FileOperation operation) { return file_.HandleRecordFileOp(operation); }
  std::string StationKey() const;

  ProgramRun& run_;
  StationRecord record_;
  RecordFile file_;
};

}  // namespace checkbook
