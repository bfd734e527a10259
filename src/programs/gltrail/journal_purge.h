#pragma once

#include "files/data_files.h"

namespace checkbook {

// Takes the lines of a printed journal out of CBGLDET. While the journal prints, the other lines
// are copied into a scratch file, which then replaces CBGLDET in one step. No line that was not
// printed is ever lost: when the copy may be out of date, nothing is purged.
class JournalPurge {
 public:
  JournalPurge(ProgramRun& run, DataFiles& files) : run_{run}, files_{files} {}

  // Before the first line is read. CBGLDET and the dictionary are open.
  void BeginCopy();

  void Keep(const GlDistributionRecord& line);
  void CloseCopy();

  // After the whole file has been read and closed. Leaves no scratch file behind. Returns whether
  // the operator asked for the purge.
  bool OfferJournalPurge();

 private:
  void PurgeGLDetail();

  ProgramRun& run_;
  DataFiles& files_;
  FileStamp stamp_;  // of CBGLDET when the copy began
};

}  // namespace checkbook
