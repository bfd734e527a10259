#pragma once

#include "frame/program_run.h"
#include "reports/report_parameters.h"

namespace checkbook {

// On a network, sends what has been printed to its queue as a job of its own and, when the options
// name a network printer, sets the spool flags. The network reports no failure.
void ReleaseNetPrintJob(ProgramRun& run, const PrintOptions& options);

}  // namespace checkbook
