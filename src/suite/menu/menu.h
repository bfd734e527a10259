#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/data_files.h"
#include "frame/program.h"
#include "suite/host/menu_rules.h"

namespace checkbook {

// MENU: starts the programs, and is started again by each when its work is done. It keeps its
// place meanwhile in ReturnPath. After an error it shows the error window and stays.
class SuiteMenu final : public Program {
 public:
  explicit SuiteMenu(ProgramRun& run);

  void OnCloseFiles() override;

 private:
  void Run() override;
  void HandOver() override {}  // there is nothing to return to

  void Resume();
  void OnKey(Key key);
  void ReadCompany();
  void Choose();
  [[noreturn]] void Start(const MenuEntry& entry, Errand errand);

  template <typename Step>
  void StayAfterError(Step step);

  DataFiles files_;
  DataFile<GlControlRecord> gl_control_;
  std::optional<BankControlRecord> account_;
  std::size_t highlighted_ = 0;
  std::string_view notice_;
};

}  // namespace checkbook
