/*
 * Finds or adds this station's record, then rewrites it as the files in use change.
 */
#include "files/station_file.h"

#include "frame/text.h"

namespace checkbook {

void StationFile::OpenStationRecord() {
  AccessStationFile(OpOpen);
  StationRecord idle;
  idle.StationId() = StationKey();
  idle.StationCompanyCode() = run_.block.SystemSettings.CompanyCode();

  // Opening made the last record current, and the search must see them all.
  file_.Rewind();
  while (AccessStationFile(OpGetNext) == StatusOk) {
    // A busy record of this station is passed over, and so kept.
    const bool ours = record_.StationId() == idle.StationId() && IsBlank(record_.FilesInUse());
    if (!ours && !file_.HoldsEmptySlot()) continue;
    record_ = idle;
    // The rewrite is refused when another station was quicker to claim the slot.
    if (AccessStationFile(OpUpdate) == StatusOk) return;
  }
  // The search has overwritten the buffer.
  record_ = idle;
  AccessStationFile(OpInsert);
}

void StationFile::SetFilesInUse(std::string_view file_list) {
  record_.FilesInUse() = file_list;
  RequireWritten(AccessStationFile(OpUpdate), ErrorFileSlot);
  if (!run_.NetworkFlag) run_.runtime.dos.FlushDisk();
}

std::string StationFile::StationKey() const {
  if (!run_.NetworkFlag) return "100";
  const NodeAddress address = run_.runtime.network.GetStationAddress();
  // Address bytes 1 and 44 give 1 * 256 + 44 = 300.
  return ZeroFilled(address[4] << 8 | address[5], 3);
}

}  // namespace checkbook
