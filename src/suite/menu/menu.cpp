#include "suite/menu/menu.h"

#include <algorithm>

#include "files/selected_account.h"
#include "suite/menu/menu_screen.h"

namespace checkbook {
namespace {

// Without the guard, which would leave the file alone until the menu has found a record in it.
constexpr FileAccess UnguardedGlControlFile{AccessGlControlFile.name};

// The elements of ReturnPath. The errand comes last, since FINALIZE may drop the last one.
constexpr std::size_t EntryNumberAt = 0;  // from 1
constexpr std::size_t ErrandAt = 1;

// Why the account will not do; empty when it will.
std::string_view Objection(AccountNeed need, const BankControlRecord& account) {
  if (need == AccountNeed::InInitialMode && !account.InitialMode()) {
    return "Beginning items are only for an account that is still in initial mode.";
  }
  if (need == AccountNeed::OutOfInitialMode && account.InitialMode()) {
    return "This account is in initial mode: prove its beginning items first.";
  }
  return {};
}

}  // namespace

SuiteMenu::SuiteMenu(ProgramRun& run)
    : Program{run}, files_{run}, gl_control_{files_.gateway, UnguardedGlControlFile} {}

void SuiteMenu::OnCloseFiles() { ApplyOpToFiles(OpClose, {&files_.control, &gl_control_}); }

// The frame's trap leads to ReturnProgram, and so from here to the same error again.
template <typename Step>
void SuiteMenu::StayAfterError(Step step) {
  try {
    step();
  } catch (const RunTimeError& error) {
    DrawMenuScreen(run_, account_, highlighted_, {});
    run_.runtime.windows.ShowErrorWindow(error.Number(), run_.request, console_.CompanyCode());
    OnCloseFiles();
  }
}

void SuiteMenu::Run() {
  StayAfterError([this] { Resume(); });
  for (;;) {
    DrawMenuScreen(run_, account_, highlighted_, notice_);
    const Key key = UpperCase(console_.WaitForKey());
    if (key == KeyEsc) return;
    notice_ = {};
    StayAfterError([this, key] { OnKey(key); });
  }
}

void SuiteMenu::Resume() {
  const int entry_number = std::clamp<int>(block_.ReturnPath[EntryNumberAt], 1, MenuEntries.size());
  highlighted_ = static_cast<std::size_t>(entry_number - 1);
  ReadCompany();

  // No account was selected before the pick, so one that is now was picked.
  if (block_.ReturnPath[ErrandAt] == static_cast<int>(Errand::PickAccount) && account_) Choose();
}

void SuiteMenu::OnKey(Key key) {
  constexpr std::size_t Count = MenuEntries.size();
  switch (key) {
    case KeyUp: highlighted_ = (highlighted_ + Count - 1) % Count; return;
    case KeyDown: highlighted_ = (highlighted_ + 1) % Count; return;
    case KeyHome: highlighted_ = 0; return;
    case KeyEnd: highlighted_ = Count - 1; return;
    case KeyEnter: break;
    default:
      const auto* entry = std::ranges::find(MenuEntries, CharacterOf(key), &MenuEntry::letter);
      if (entry == MenuEntries.end()) return console_.Beep();
      highlighted_ = static_cast<std::size_t>(entry - MenuEntries.begin());
  }
  ReadCompany();  // the menu may have stood for hours, while other stations worked
  Choose();
}

void SuiteMenu::ReadCompany() {
  ApplyOpToFiles(OpOpen, {&files_.control, &gl_control_});
  block_.GLInstalled = gl_control_.Access(OpGetFirst) == StatusOk;
  if (LocateSelectedBankAccount(files_)) {
    SelectCurrentAccount(files_);
    account_ = files_.control.Record();
  } else {
    // The position of a deleted account is given out again, and must not select its successor.
    block_.SystemSettings.SetSelectedAccount(0);
    block_.SystemSettings.AccountMode() = "";
    account_.reset();
  }
  OnCloseFiles();
}

void SuiteMenu::Choose() {
  const MenuEntry& entry = MenuEntries.at(highlighted_);
  if (entry.need != AccountNeed::None) {
    if (!account_) Start({.title = entry.title, .program = "BANKPIK"}, Errand::PickAccount);
    notice_ = Objection(entry.need, *account_);
    if (!notice_.empty()) return console_.Beep();
  }
  Start(entry, Errand::RunEntry);
}

void SuiteMenu::Start(const MenuEntry& entry, Errand errand) {
  block_.ReturnPath = {};
  block_.ReturnPath[EntryNumberAt] = static_cast<int>(highlighted_) + 1;
  block_.ReturnPath[ErrandAt] = static_cast<int>(errand);

  // What an abandoned run left here would set off a posting or a close.
  block_.RunParameter = entry.run_parameter;
  block_.ReportState.clear();
  block_.ReportParameters.clear();
  block_.SystemSettings.BalancedFlag() = "";

  block_.ProgramName = entry.program;
  block_.NextProgram = entry.options_first ? entry.program : "";
  block_.ScreenTitle = entry.title;
  console_.ShowNewScreen();  // BANKPIK draws over whatever it finds

  run_.request.FileName = entry.options_first ? "KVOROPTS" : entry.program;  // for the error window
  run_.StartProgram(run_.request.FileName);
}

}  // namespace checkbook
