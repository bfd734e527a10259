/*
 * Declares the help service that a program reaches through the Help interface. It borrows the
 * screen, keyboard, windows, records and settings, and owns only the folder name and the help file
 * that is open.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "frame/system_record.h"
#include "runtime/help.h"
#include "runtime/record_manager.h"
#include "runtime/windows.h"
#include "suite/help/help_file.h"

namespace checkbook {

// A declaration is enough here, since the class is only passed by reference.
class ChartPage;

class StandardHelp final : public Help {
 public:
  StandardHelp(Screen& screen, Keyboard& keyboard, Windows& windows, RecordManager& records,
               const SystemRecord& settings, std::filesystem::path help_folder)
      : screen_{screen},
        keyboard_{keyboard},
        windows_{windows},
        records_{records},
        settings_{settings},
        folder_{std::move(help_folder)} {}

  bool OpenHelpFile(std::string_view program_name) override;
  void CloseHelpFile() override { file_.reset(); }
  void HelpContext() override { ShowHint(""); }
  void FieldHint(bool expert_mode, int field) override;
  std::optional<std::string> HelpWindow(const PopupRequest& request) override;
  std::optional<std::string> LookupWindow(const PopupRequest& request) override;

  // The suite has nothing to show on a hot key.
  std::optional<std::string> HotKeyPopup(Key, const PopupRequest&) override { return {}; }

 private:
  const HelpTopic* TopicOf(int field) const;
  std::vector<std::string> HelpLines(const PopupRequest& request) const;
  void ShowHint(std::string_view hint);
  void ShowChartPage(const ChartPage& page);
  void DrawPopup(Area area, std::string_view title, std::string_view legend);
  void PrintAt(int row, int column, ColourSet colours, std::string_view text);

  // These references are not owned, so what they refer to must outlive this object.
  Screen& screen_;
  Keyboard& keyboard_;
  Windows& windows_;
  RecordManager& records_;
  const SystemRecord& settings_;
  std::filesystem::path folder_;
  // Empty until OpenHelpFile succeeds and again after CloseHelpFile. TopicOf hands out pointers
  // into it.
  std::optional<HelpFile> file_;
};

}  // namespace checkbook
