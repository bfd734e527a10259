/*
 * Builds the files and the form before the engine, which is handed references to them, to the
 * state and to the program's own hooks.
 */
#include "engine/maintenance_program.h"

#include <utility>

#include "engine/maintenance_engine.h"

namespace checkbook {

MaintenanceProgram::MaintenanceProgram(ProgramRun& run, ScreenForm definition)
    : DataEntryProgram{run},
      files_{run},
      form_{run, std::move(definition)},
      engine_{std::make_unique<MaintenanceEngine>(Workbench{run, form_, state_, *this},
                                                  files_.gateway)} {}

}  // namespace checkbook
