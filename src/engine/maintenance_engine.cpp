/*
 * Runs the two menus and hands their commands to the parts that add, search, change and delete.
 * RunCommandLoop draws the page, waits for a key and dispatches it until Esc; a successful search
 * opens the record menu as an inner loop. That loop is governed by the shared EntryMode: it ends
 * as soon as a command leaves a value other than ModeRecordMenu there. Both menus read keys
 * through AwaitCommand and turn pages by the ring in PageAfter.
 */
#include "engine/maintenance_engine.h"

namespace checkbook {
namespace {

constexpr MenuCommand TopCommands[] = {
    {KeyF1, "ADD a new record to this file"},
    {KeyF4, "SEARCH for an existing record, to then be changed or deleted"},
    {KeyEsc, "return to the previous operation"},
    {HelpKey, "get information about this program"},
    {KeyPgDn, "view the next page of this data record, if another exists"},
    {KeyPgUp, "view the previous page of this data record, if another exists"},
};
// F8 is mapped to itself so that it passes as a command without a line in the menu; RunTopCommand
// then treats it as a search.
constexpr MenuShortcut TopShortcuts[] = {
    {CharacterKey('0'), KeyF1}, {KeyIns, KeyF1}, {KeyEnd, HelpKey}, {KeyF8, KeyF8}};
constexpr std::string_view TopMenuLegend =
    "<F1>={Add}   <F4>={Search}   <Esc>={Exit}   <?>={Help}   <PgDn>={Nxt pg}   <PgUp>={Prv pg}";
constexpr MenuDefinition TopMenu{TopMenuLegend, TopCommands, TopShortcuts};

constexpr MenuCommand RecordCommands[] = {
    {KeyF2, "change this record"},
    {KeyF3, "delete this record, after confirmation"},
    {KeyF5, "search for and display the next matching record"},
    {KeyF6, "search for and display a previous matching record"},
    {KeyF7, "display the next record in the file"},
    {KeyF8, "display the previous record in the file"},
    {KeyEsc, "return to the previous screen"},
    {HelpKey, "get information about this program"},
};
constexpr MenuShortcut RecordShortcuts[] = {{CharacterKey('.'), KeyF3},
                                            {KeyDel, KeyF3},
                                            {KeyEnd, HelpKey},
                                            {KeyPgDn, KeyPgDn},
                                            {KeyPgUp, KeyPgUp}};
constexpr std::string_view RecordMenuLegend =
    "<F2>={Chg} <F3>={Del} <F5>/<F6>={Srch nxt}/{prv} <F7>/<F8>={nxt}/{prv} <Esc>={Exit}  "
    "<?>={Help}";
constexpr MenuDefinition RecordMenu{RecordMenuLegend, RecordCommands, RecordShortcuts};

}  // namespace

void MaintenanceEngine::InitMaintenance() {
  bench_.run.request.FileOp = OpInitialize;
  gateway_.CallRecordManager();
}

void MaintenanceEngine::RunCommandLoop() {
  CommandMenu menu{bench_, TopMenu, !bench_.ExpertMode()};
  for (;;) {
    bench_.DrawFormPage();
    const std::optional<Key> command = AwaitCommand(menu);
    if (command == KeyEsc) return;
    if (command) RunTopCommand(menu, *command);
  }
}

void MaintenanceEngine::EditSingleRecord() {
  bench_.DrawFormPage();
  // When no first record can be read, one is inserted and read back, so that the change has a
  // current record to work on; if either step fails, the edit is skipped.
  if (!file_.Succeeds(OpGetFirst)) {
    file_.RecordImage() = "";
    if (!file_.Succeeds(OpInsert) || !file_.Succeeds(OpGetFirst)) return;
  }
  bench_.RedisplayFields();
  change_.ChangeRecord();
}

// Nothing after a hot key, and after a key that was refused.
std::optional<Key> MaintenanceEngine::AwaitCommand(CommandMenu& menu) {
  const Key key = menu.AwaitKey();
  const std::optional<Key> command = menu.CommandOf(key);
  if (command) {
    menu.ClearCommandPrompt();
  } else if (editor_.IsHotKey(key)) {
    menu.ClearCommandPrompt();
    bench_.run.runtime.help.HotKeyPopup(key, {.HelpFromMenu = true});
  } else {
    bench_.run.console.Beep();
    bench_.run.console.FlushKeys();
  }
  return command;
}

void MaintenanceEngine::RunTopCommand(CommandMenu& menu, Key key) {
  if (key == KeyPgUp || key == KeyPgDn) {
    // Returns early because the reset to page 0 below would undo the turn; the command loop draws
    // the new page.
    bench_.form.CurrentPage = PageAfter(key);
    return;
  }
  if (key == KeyF1) {
    adding_.AddRecords();
  } else if (key == HelpKey) {
    editor_.ShowMenuHelp();
  } else if (search_.SearchRecords()) {
    const int last_command = RunRecordMenu();
    if (key == KeyF8) menu.CommandIndex() = last_command;  // only F4 keeps the highlight
  }
  bench_.form.CurrentPage = 0;
}

// Returns the command that was highlighted last.
int MaintenanceEngine::RunRecordMenu() {
  bench_.ShowFirstPage();
  CommandMenu menu{bench_, RecordMenu, false};
  while (bench_.state.EntryMode == ModeRecordMenu) {
    // Shown again on each turn, as the last command may have changed the record or moved to
    // another.
    bench_.RedisplayFields();
    if (const std::optional<Key> command = AwaitCommand(menu)) RunRecordCommand(*command);
  }
  return menu.CommandIndex();
}

void MaintenanceEngine::RunRecordCommand(Key key) {
  const auto browse = [this](SearchOrigin direction, Browse records) {
    if (!search_.BrowseNextOrPrevious(direction, records)) bench_.state.EntryMode = ModeLeave;
  };
  switch (key) {
    case KeyF2:
      change_.ChangeRecord();
      bench_.ShowFirstPage();
      break;
    case KeyF3: change_.ConfirmDelete(); break;
    case KeyF5: browse(SearchForward, Browse::Matches); break;
    case KeyF6: browse(SearchBackward, Browse::Matches); break;
    case KeyF7: browse(SearchForward, Browse::All); break;
    case KeyF8: browse(SearchBackward, Browse::All); break;
    case KeyEsc: bench_.state.EntryMode = ModeLeave; break;
    case KeyPgDn:
    case KeyPgUp: TurnRecordPage(key); break;
    // Unlike the top loop, the record loop has no DrawFormPage of its own, so the page is drawn
    // here after the help.
    default: editor_.ShowMenuHelp(); bench_.DrawFormPage();
  }
}

void MaintenanceEngine::TurnRecordPage(Key key) {
  MaintenanceState& state = bench_.state;
  // Set before the event, so a hook that handles the key must clear it for the page to turn; if
  // RaiseEvent returns false, the page turns regardless.
  state.PageKeyConsumed = true;
  state.FieldExitKey = key == KeyPgDn ? ExitPageDown : ExitPageUp;
  if (bench_.RaiseEvent(EventPageKey) && state.PageKeyConsumed) return;
  bench_.ShowPage(PageAfter(key));
}

// The pages form a ring.
int MaintenanceEngine::PageAfter(Key page_key) const {
  const int count = bench_.form.LastPageIndex() + 1;
  // With 3 pages, PgUp on page 0 gives (0 + 2) % 3 = 2 and PgDn on page 2 gives 3 % 3 = 0. Adding
  // count - 1 instead of subtracting 1 keeps the remainder from going negative.
  return (bench_.form.CurrentPage + (page_key == KeyPgDn ? 1 : count - 1)) % count;
}

}  // namespace checkbook
