#include "suite/menu/menu.h"

#include <algorithm>

#include "files/selected_account.h"
#include "suite/menu/menu_screen.h"

namespace checkbook {
namespace {

// Without the guard, which would leave the file alone until the menu has found a record in it.
constexpr FileAccess UnguardedGlControlFile{AccessGlControlFile.name};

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
  highlighted_ = LastEntryIndex(block_);
  ReadCompany();
  if (EntryAwaitsItsStart(block_)) Choose();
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
    block_.SystemSettings.Deselect();
    account_.reset();
  }
  OnCloseFiles();
}

void SuiteMenu::Choose() {
  const MenuEntry& entry = MenuEntries.at(highlighted_);
  if (entry.need != AccountNeed::None) {
    if (!account_) Start(entry, Errand::PickAccount);
    notice_ = Objection(entry, block_);
    if (!notice_.empty()) return console_.Beep();
  }
  Start(entry, Errand::RunEntry);
}

void SuiteMenu::Start(const MenuEntry& entry, Errand errand) {
  const std::string_view program = PrepareErrand(block_, entry, errand);
  console_.ShowNewScreen();  // BANKPIK draws over whatever it finds
  run_.StartProgram(program);
}

}  // namespace checkbook
