#pragma once

#include "engine/form.h"
#include "engine/maintenance_state.h"
#include "files/data_files.h"
#include "programs/dwentry/distribution_window.h"
#include "programs/dwentry/misc_entry_screen.h"

namespace checkbook {

// What the rules of DWENTRY work on.
struct MiscEntryContext {
  ProgramRun& run;
  DataFiles& files;
  Form& form;
  MaintenanceState& state;

  CheckbookMasterRecord& entry = files.master.Record();
  MiscEntryScreen screen{run.console};
  DistributionWindow window{form, files};

  // The selected account, as it was at the start. The control buffer serves for other reads.
  BankControlRecord account;

  void ShowDistributionTotals() const { screen.ShowDistributionTotals(window.EntryTotals()); }
};

}  // namespace checkbook
