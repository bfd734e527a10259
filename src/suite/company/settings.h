#pragma once

#include <string>
#include <string_view>

#include "frame/hand_over_block.h"

namespace checkbook {

inline constexpr std::string_view MenuProgram = "MENU";

// What company.ini says. The name and the heading are in code page 437.
struct CompanySettings {
  std::string code = "001";
  std::string name;
  std::string heading;
  bool network = true;
  bool day_first = false;
  bool expert = false;
  std::string print_command;  // empty when refused
  std::string print_refusal;  // why print_command is not run, when it is set and refused
};

// The block with which a station begins: no account selected, and no general ledger. On a network
// the station's own folder is made, if it is missing. `data_path` ends in "/".
HandOverBlock NewHandOverBlock(const CompanySettings& settings, const std::string& data_path,
                               int station_number);

}  // namespace checkbook
