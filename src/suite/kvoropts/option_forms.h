#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/hand_over_block.h"
#include "reports/report_parameters.h"

// What KVOROPTS asks for each report.

namespace checkbook {

enum class OptionKind : std::uint8_t {
  LimitDate,      // MMDDYY, or blank for no limit
  StatementDate,  // MMDDYY; an unlikely one must be confirmed
  Balance,
  Basis,
  Period,  // MMYY
  Destination,
};

struct OptionField {
  OptionKind kind;
  std::string_view label;
  std::string_view hint;
  int width;
  int position;                  // in ReportParameters
  std::string_view preset = {};  // offered when the string holds nothing there
  bool asked = true;             // if not, it is only shown
};

struct OptionForm {
  std::string_view heading;
  ParameterLayout layout;
  std::vector<OptionField> fields;

  // A report that goes to the printer without a question says why.
  std::string_view remark = {};
};

// The form for the block's ProgramName and ReportState. Raises ErrorNoSuchProgram.
OptionForm OptionFormFor(const HandOverBlock& block);

}  // namespace checkbook
