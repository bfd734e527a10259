/*
 * Lists the accounts of the bank control file in a window, lets the user pick one and stores the
 * pick before the next program starts. One walk of the file fills the lines and their keys in
 * step, so that a line number leads back to an account. The chosen record is read again by its
 * key, and nothing is stored unless that read succeeds. choice_stored_ carries the result over to
 * the error path, where it decides which program follows.
 */
#include "programs/bankpik/account_picker.h"

#include "files/selected_account.h"
#include "frame/code_page.h"

namespace checkbook {
namespace {

constexpr Area AccountWindow{.top = 5, .left = 9, .width = 62, .height = 14};
constexpr int AccountLineWidth = 55;

std::string FormatAccountLine(const BankControlRecord& account) {
  return Join(account.BankGlAccount(), "  ", account.BankAccountName(), ' ',
              account.BankAccountNumber());
}

}  // namespace

void AccountPicker::SelectBankAccount() {
  RouteErrorsToHandOver("No account was picked.");
  block_.ProgramName = "PICKER";
  // The return program stands in for a missing NextProgram, so that a pick has somewhere to lead.
  if (block_.NextProgram.empty()) block_.NextProgram = block_.ReturnProgram;
  files_.CallBankControlFile(OpOpen);
  BuildAccountList();
  DrawAccountWindow();

  const int choice = PickAccount();
  if (choice == 0) {
    block_.NextProgram = block_.ReturnProgram;
  } else if (ReadChosenAccount(choice)) {
    StoreAccountChoice();
  }
  // StartProgram does not come back, so the files must be closed before it.
  OnCloseFiles();
  run_.StartProgram(block_.NextProgram);
}

// Only an error leads here. A caller that still has no account would start this program again,
// into the same error, without end.
void AccountPicker::OnProgramEnd() {
  // Once the choice is stored, even an error leaves NextProgram as it is, because the account it
  // needs is there.
  if (!choice_stored_) block_.NextProgram = block_.ReturnProgram;
}

void AccountPicker::BuildAccountList() {
  console_.SetNormalColours();
  console_.ShowMessage(StatusRow, "Building bank account list from checkbook...please wait...");
  // Both vectors get one entry per account, so line n belongs to AccountKeys[n - 1]. The count is
  // taken after the push and is therefore the number of the line just added. Without a match
  // SelectedListIndex stays 1, the first line.
  ForEachRecord(files_.control, [this](const BankControlRecord& account) {
    lines_.push_back({FormatAccountLine(account)});
    AccountKeys.emplace_back(account.BankGlAccount());
    const int count = static_cast<int>(lines_.size());
    if (block_.SystemSettings.Selects(run_.request.FilePosition, account.BankGlAccount())) {
      SelectedListIndex = count;
    }
    // Tested after the push: the account that brings the count to MaxBankAccounts is still listed,
    // and the walk ends there.
    return count < MaxBankAccounts ? Walk::Continue : Walk::Stop;
  });
  console_.BlankLine(StatusRow);
}

// The items keep inside the frame: with top 5 and height 14 the window covers rows 5 to 18, and
// the 12 pick rows are 6 to 17.
PickLayout AccountPicker::SetAccountPickerLayout() const {
  return {.mark_colours = console_.ColoursOf(EmphasisColours),
          .text_colours = console_.ColoursOf(NormalColours),
          .window = AccountWindow,
          .PickItemWidth = AccountLineWidth,
          .PickFirstRow = AccountWindow.top + 1,
          .PickRows = AccountWindow.height - 2,
          .mode = PickSingle};
}

void AccountPicker::DrawAccountWindow() {
  run_.runtime.windows.DrawWindow(console_.ColoursOf(EmphasisColours), AccountWindow);
  console_.PrintAt(AccountWindow.top, 15,
                   Glyphs("Account──Name───────────────────────────Bank Number────"));
  console_.SetNormalColours();
  console_.PrintAt(21, 2,
                   "               Choose the bank account you would like to update             ");
  console_.PrintAt(23, 1, RuleOf("░", ScreenColumns - 1));
}

// The line that was chosen; 0 for none.
int AccountPicker::PickAccount() {
  // An empty list is never given to PickList; the 0 takes the same way back as leaving without a
  // pick.
  if (lines_.empty()) {
    ShowNothingToPick(console_, AccountWindow, "Press <ESC> and add some bank accounts.");
    return 0;
  }
  return PickList(run_.runtime, SetAccountPickerLayout(), lines_,
                  {.item = SelectedListIndex, .page_hint = 1},
                  [this](int, Key key) { return PickCommandBarHook(key); })
      .PickChoice;
}

// No command bar is drawn here, but its keys for exit and help work as they do everywhere else.
PickAnswer AccountPicker::PickCommandBarHook(Key key) {
  // Help does not use the key up: it is still passed on to the list afterwards. Both "e" and "E"
  // end the pick.
  if (key == HelpKey) ShowPickerHelp();
  return UpperCase(key) == 'E' ? PickAnswer::EndPick : PickAnswer::PassOn;
}

void AccountPicker::ShowPickerHelp() {
  Runtime& runtime = run_.runtime;
  if (!runtime.help.OpenHelpFile(block_.ProgramName)) return;
  // The help covers the list, so the screen is saved before it and put back after it. When the
  // help file cannot be opened, the screen is left untouched.
  const ScreenImage covered = runtime.screen.SaveTextScreen();
  runtime.help.HelpWindow({.HelpFromMenu = true});
  runtime.screen.RestoreTextScreen(covered);
  runtime.help.CloseHelpFile();
}

// Another station may have deleted the account since the list was built.
bool AccountPicker::ReadChosenAccount(int line) {
  if (files_.ReadBankAccount(AccountKeys.at(static_cast<std::size_t>(line - 1))) == StatusOk) {
    return true;
  }
  console_.SetMessageColours();
  console_.ShowMessage(StatusRow, "Unable to read selected record from Checkbook.  Press <Esc>.");
  console_.Beep();
  console_.WaitForEnterOrEsc();
  console_.SetNormalColours();
  console_.BlankLine(StatusRow);
  return false;
}

void AccountPicker::StoreAccountChoice() {
  // This is given the files and no key, so ReadChosenAccount must have read the chosen record
  // first. The flag follows the store, so that an error during it still leads to the return
  // program.
  SelectCurrentAccount(files_);
  choice_stored_ = true;
  RouteErrorsToHandOver("The account is selected.");
}

}  // namespace checkbook
