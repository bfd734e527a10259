#pragma once

#include <optional>

#include "engine/command_menu.h"
#include "engine/field_editor.h"
#include "engine/field_entry.h"
#include "engine/main_file.h"
#include "engine/record_adding.h"
#include "engine/record_change.h"
#include "engine/record_search.h"
#include "engine/workbench.h"

namespace checkbook {

// The parts of the engine, and the two menus from which the user reaches them: the top menu adds
// and searches, the record menu changes, deletes and browses.
class MaintenanceEngine final : public DataEntryEngine {
 public:
  MaintenanceEngine(const Workbench& bench, Gateway& gateway)
      : bench_{bench}, gateway_{gateway}, file_{bench.hooks, gateway} {}

  DataEntryState& State() override { return bench_.state; }
  std::string_view FormTitle() const override { return bench_.form.Definition().title; }

  void InitMaintenance() override;
  void LoadScreenForm() override { bench_.form.LoadScreenForm(); }
  void RunCommandLoop() override;
  void EditSingleRecord() override;

 private:
  std::optional<Key> AwaitCommand(CommandMenu& menu);
  void RunTopCommand(CommandMenu& menu, Key key);
  int RunRecordMenu();
  void RunRecordCommand(Key key);
  void TurnRecordPage(Key key);
  int PageAfter(Key page_key) const;

  const Workbench bench_;
  Gateway& gateway_;
  MainFileAccess file_;
  FieldEditor editor_{bench_};
  FieldEntry entry_{bench_, editor_};
  RecordAdding adding_{bench_, file_, entry_};
  RecordSearch search_{bench_, file_, entry_};
  RecordChange change_{bench_, file_, entry_, search_};
};

}  // namespace checkbook
