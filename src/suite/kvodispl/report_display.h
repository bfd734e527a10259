#pragma once

#include "frame/program.h"
#include "suite/kvodispl/report_text.h"

namespace checkbook {

// KVODISPL: scrolls the station's report file. Enter or F9 goes on to NextProgram, and Esc abandons
// the run, to ReturnProgram. The block is handed on as the report left it.
class ReportDisplay final : public Program {
 public:
  using Program::Program;

 private:
  void Run() override;

  bool WillPost() const;
  void Scroll(ReportText& report, Key key);
  void DrawLines(ReportText& report);
  void DrawPosition(ReportText& report);
  void DrawLegend();

  // How many lines and columns lie before those in view.
  int top_ = 0;
  int left_ = 0;
};

}  // namespace checkbook
