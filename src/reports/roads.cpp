/*
 * Carries out the road a report has chosen, by preparing the hand-over block as its flags say and
 * starting its program, or ReturnProgram when it names none.
 */
#include "reports/roads.h"

#include "reports/report_parameters.h"

namespace checkbook {
namespace {

void ClearReportState(HandOverBlock& block) {
  block.ReportParameters.clear();
  block.ReportScratch1.clear();
  block.ReportScratch2.clear();
  block.ReportState.clear();
}

}  // namespace

void TakeRoad(ProgramRun& run, const Road& road) {
  HandOverBlock& block = run.block;
  if (road.clean_up) ClearReportState(block);
  // Cleaning up comes first and empties the parameters, so a road with both flags gets no marker,
  // nor does a string of one character.
  if (road.marker && block.ReportParameters.size() > 1) {
    block.ReportParameters.insert(0, 1, ReportMarker);
  }
  if (road.asks_again) block.NextProgram = "KVOROPTS";
  block.RunParameter = road.run_parameter;
  run.StartProgram(road.program.empty() ? block.ReturnProgram : road.program);
}

}  // namespace checkbook
