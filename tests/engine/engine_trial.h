#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/maintenance_program.h"
#include "support/station.h"

namespace checkbook {

// A made-up program on the engine, "TRIAL". Its fields lie one after another over the records of
// CBCTRL, whose key is the first 7 characters. Unless a test changes the form, they are an account
// number on row 3 and a name on row 4.
class EngineTrial : public testing::Test {
 protected:
  // Fields start in this column unless they name another.
  static constexpr int Column = 10;
  static FieldSpec TextField(int length, int row, int column = Column);
  static FieldSpec DatePart(FieldKind type, int row, int column);

  EngineTrial();

  void Start();
  void Type(std::string_view keys) { station.Type(keys); }

  // Starts the program with these records in the file, and shows the first at the record menu.
  void StartAtRecordMenu(const std::vector<std::string>& images);

  static BankControlRecord RecordOf(std::string_view image);
  std::vector<std::string> Stored() const;  // without trailing blanks
  std::string Shown(int row) const { return station.TextAt(row, Column, 70); }
  bool AtTopMenu() const { return station.Row(24).starts_with("<F1>=Add"); }
  bool AtRecordMenu() const { return station.Row(24).starts_with("<F2>=Chg"); }

  // These two are the running program's.
  MaintenanceState& State() { return *state_; }
  Form& LiveForm() { return *form_; }
  void RefuseIn(const std::string& hook, Verdict verdict = Refuse);

  ScreenForm form;
  std::map<std::string, std::function<void()>> hooks;  // by the name of the hook or event
  std::vector<std::string> calls;                      // the same names, as they occurred
  bool wants_events = true;
  std::function<void(FieldHelp&, const KeyedFile& chart)> on_field_help;
  std::optional<std::string> help_file;
  std::optional<std::string> hot_key_entry;  // what the pop-up hands back

  TestCompany company;
  TemporaryFolder help_folder;
  Station station{company};

 private:
  class TrialProgram;

  MaintenanceState* state_ = nullptr;
  Form* form_ = nullptr;
};

}  // namespace checkbook
