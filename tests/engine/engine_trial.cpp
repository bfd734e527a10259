/*
 * Runs a small maintenance program on a test station, so that tests can script its hooks and watch
 * the order in which the engine calls them. Start builds the program inside the station's
 * callback, with the help swapped for a wrapper whose hot-key answer the test chooses. The program
 * hands its state and form to the fixture when it is built, then sends its hooks through one
 * function that logs the name and runs the test's function of that name. Settings read at start-up
 * must be in place before Start, while hooks can be changed between keystrokes.
 */
#include "engine/engine_trial.h"

#include "suite/help/standard_help.h"

namespace checkbook {
namespace {

// The suite's help, and a pop-up with something to offer.
class TrialHelp final : public Help {
 public:
  TrialHelp(Help& real, const std::optional<std::string>& entry) : real_{real}, entry_{entry} {}

  bool OpenHelpFile(std::string_view name) override { return real_.OpenHelpFile(name); }
  void CloseHelpFile() override { real_.CloseHelpFile(); }
  void HelpContext() override { real_.HelpContext(); }
  void FieldHint(bool expert, int field) override { real_.FieldHint(expert, field); }
  std::optional<std::string> HelpWindow(const PopupRequest& request) override {
    return real_.HelpWindow(request);
  }
  std::optional<std::string> LookupWindow(const PopupRequest& request) override {
    return real_.LookupWindow(request);
  }
  // Whatever key and request come in, the test's entry is the answer. An empty optional stands for
  // a pop-up from which nothing was chosen.
  std::optional<std::string> HotKeyPopup(Key, const PopupRequest&) override { return entry_; }

 private:
  Help& real_;
  // Held by reference, so a test can change the answer while the program is already running.
  const std::optional<std::string>& entry_;
};

// An event that is not in the table makes at() throw, so it cannot be logged under a wrong or
// empty name.
std::string NameOf(RecordEvent event) {
  static const std::map<RecordEvent, std::string> names = {{EventNewRecord, "NewRecord"},
                                                           {EventBeforeField, "BeforeField"},
                                                           {EventFieldEscape, "FieldEscape"},
                                                           {EventPageKey, "PageKey"},
                                                           {EventRecordWritten, "RecordWritten"},
                                                           {EventNextField, "NextField"},
                                                           {EventMenuKey, "MenuKey"},
                                                           {EventBeforePageDraw, "BeforePageDraw"},
                                                           {EventAfterPageDraw, "AfterPageDraw"}};
  return names.at(event);
}

}  // namespace

class EngineTrial::TrialProgram final : public MaintenanceProgram {
 public:
  // The fixture's pointers lead into this object, which lives only until Execute returns. Each new
  // start points them at the new program.
  TrialProgram(ProgramRun& run, EngineTrial& trial)
      : MaintenanceProgram{run, trial.form}, trial_{trial} {
    trial.state_ = &state_;
    trial.form_ = &form_;
  }

 private:
  void OnProgramStart() override {
    run_.Introduce("TRIAL");
    // Set before the ProgramStart hook is called, so a test's hook of that name has the last word
    // on the state.
    if (trial_.wants_events) state_.HookMode = EventNewRecord;
    Call("ProgramStart");
  }
  void OnOpenFiles() override {
    ApplyOpToFiles(OpOpen, {&files_.control, &files_.gl_account});
    // Positions count from 1 and the fields adjoin without gaps. In the default form field 1 takes
    // characters 1 to 7 and field 2, 30 wide, takes 8 to 37.
    std::size_t position = 1;
    for (int field = 1; field <= form_.FieldCount(); ++field) {
      const auto width = static_cast<std::size_t>(form_.Spec(field).FieldLength);
      form_.LayOver(field, files_.control.CurrentRecord().Part(position, width));
      position += width;
    }
    Call("OpenFiles");
  }
  // Help requests bypass Call, so they leave no trace in the log.
  void OnFieldHelp(FieldHelp& help) override {
    if (trial_.on_field_help) trial_.on_field_help(help, files_.gl_account);
  }

  KeyedFile& MainFile() override { return files_.control; }
  void OnCloseFiles() override { Call("CloseFiles"); }
  void OnProgramEnd() override { Call("ProgramEnd"); }
  void OnRecordEvent(RecordEvent event) override { Call(NameOf(event)); }
  void OnAddField() override { Call("AddField"); }
  void OnChangeField() override { Call("ChangeField"); }
  void OnBeforeAdd() override { Call("BeforeAdd"); }
  void OnBeforeRewrite() override { Call("BeforeRewrite"); }
  void OnBeforeSearch() override { Call("BeforeSearch"); }
  void OnSearchKeyBuilt() override { Call("SearchKeyBuilt"); }
  void OnSearchMatch() override { Call("SearchMatch"); }
  void OnBeforeChange() override { Call("BeforeChange"); }
  void OnBeforeDelete() override { Call("BeforeDelete"); }
  void OnFieldShown() override { Call("FieldShown"); }

  void Call(const std::string& name) {
    trial_.calls.push_back(name);
    // The log keeps growing over restarts until a test clears it. An engine that loops for ever
    // ends here with an exception at entry 10,001 instead of hanging the test run.
    if (trial_.calls.size() > 10'000) throw std::logic_error{"the engine runs in circles"};
    if (trial_.hooks.contains(name)) trial_.hooks.at(name)();
  }

  EngineTrial& trial_;
};

FieldSpec EngineTrial::TextField(int length, int row, int column) {
  return {.FieldLength = length, .FieldRow = row, .FieldColumn = column};
}

FieldSpec EngineTrial::DatePart(FieldKind type, int row, int column) {
  return {0, type, 2, row, column, true, 0, false, true, true};
}

// The first field pads with zeros and has two decimals, so a typed 1 is stored as "0001.00". That
// fills the seven characters of the key exactly.
EngineTrial::EngineTrial()
    : form{
          "Trial",
          {{"Account  _______", "Name"}},
          {{0, FieldTypeNumber, 7, 3, Column, true, 2, false, true, true, "", "0001.00", "9998.99"},
           TextField(30, 4)}} {}

void EngineTrial::Start() {
  if (help_file) WriteFile(help_folder.Path() + "TRIAL.HLP", *help_file);
  station.Start([this](Runtime& real, HandOverBlock& block) {
    // The order matters: the wrapper refers to the standard help, the runtime to the wrapper, and
    // the run to the runtime. They have to stay alive while Execute runs.
    StandardHelp standard{real.screen,  real.keyboard,        real.windows,
                          real.records, block.SystemSettings, help_folder.Path()};
    TrialHelp help{standard, hot_key_entry};
    Runtime runtime{real.screen,  real.keyboard, real.clock,   real.launcher,
                    real.windows, real.records,  real.network, real.dos,
                    real.editor,  help,          real.commands};
    ProgramRun run{runtime, block};
    return TrialProgram{run, *this}.Execute();
  });
}

void EngineTrial::StartAtRecordMenu(const std::vector<std::string>& images) {
  // Records are added to those already in the company, so a second call with the same keys needs
  // an emptied file first.
  for (const std::string& image : images) company.Add(RecordOf(image));
  Start();
  Type("<F4><F9>");
  // In a helper, ASSERT_TRUE leaves only the helper. The calling test goes on after the failure.
  ASSERT_TRUE(AtRecordMenu()) << station.Text();
}

BankControlRecord EngineTrial::RecordOf(std::string_view image) {
  BankControlRecord record;
  record.Image() = image;
  return record;
}

std::vector<std::string> EngineTrial::Stored() const {
  std::vector<std::string> images = company.Images("CBCTRL");
  // Cuts trailing blanks only, so blanks between fields still count in comparisons. A wholly blank
  // record becomes "".
  for (std::string& image : images) image.resize(TrimRight(image).size());
  return images;
}

void EngineTrial::RefuseIn(const std::string& hook, Verdict verdict) {
  // Replaces any function already set under this name, and refuses again each time until it is
  // removed. State() is looked up when the hook runs, so this may be called before Start.
  hooks[hook] = [this, verdict] { State().ErrorFlag = verdict; };
}

}  // namespace checkbook
