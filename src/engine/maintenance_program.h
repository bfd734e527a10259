#pragma once

#include <memory>

#include "engine/form.h"
#include "engine/maintenance_hooks.h"
#include "engine/maintenance_state.h"
#include "files/data_files.h"
#include "frame/data_entry_program.h"

namespace checkbook {

// A program on the record maintenance engine: a screen form, a main file and hooks. The engine
// adds, finds, changes and deletes the records, and holds no unit of work itself.
class MaintenanceProgram : public DataEntryProgram, protected MaintenanceHooks {
 protected:
  MaintenanceProgram(ProgramRun& run, ScreenForm definition);

  DataFiles files_;
  Form form_;
  MaintenanceState state_;

 private:
  DataEntryEngine& Engine() final { return *engine_; }

  std::unique_ptr<DataEntryEngine> engine_;
};

}  // namespace checkbook
