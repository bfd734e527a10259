/*
 * Lets the user mark cleared items in a pick list and saves the marks. The items are collected
 * into a work file, of which the list shows one page at a time. The key hook does no marking
 * itself: it notes the action and the line in action_ and ActionItem and ends the pick, and
 * RunPickLoop then carries the action out and starts the list again with a replay key. A save
 * either ends the loop or, when other stations have changed items, begins it afresh with a new
 * collection.
 */
#include "programs/clearing/clearing.h"

namespace checkbook {
namespace {

// The list sets its own mark when it gets this key, so the key has to agree with what was written
// to the work file.
Key ReplayKeyFor(bool marked) { return CharacterKey(marked ? '+' : '-'); }

constexpr std::string_view NothingToPickAdvice = "Press <ESC> to continue.";

}  // namespace

void Clearing::ReconcileBankAccount() {
  RouteErrorsToHandOver("The items cannot be listed.");
  run_.Introduce("CLEARING");
  statement_ = ParseReportParams(block_.ReportParameters, ReconciliationLayout);
  console_.ShowNewScreen();
  OpenReconcileFiles();
  CollectReconcileItems();

  // Comes after the collection because the item width is measured on the first line. The same
  // layout then serves the later pages too.
  const PickLayout layout = screen_.SetReconcilePickerLayout(page_.lines);
  screen_.DrawReconcileScreen(Totals(), ClearMode);
  if (page_.lines.empty()) {
    ShowNothingToPick(console_, layout.window, NothingToPickAdvice);
  } else {
    RunPickLoop(layout);
  }

  // This also deletes the work file, and has to happen before StartProgram, which does not return.
  OnCloseFiles();
  block_.RunParameter = "2";
  run_.StartProgram(block_.NextProgram);
}

void Clearing::OpenReconcileFiles() {
  ApplyOpToFiles(OpOpen, {&files_.dictionary, &files_.control, &files_.master});
  files_.CallItemWorkFile(OpCreate);
  files_.ReadBankAccount(statement_.account);  // the heading tells when there is none
  // StoreMarks compares this date with the stored one to learn whether the statement has been
  // closed meanwhile. The fallback comes from the control record, so the account must be read
  // first.
  if (block_.LastStatementDate.empty()) {      // started without FINALIZE
    block_.LastStatementDate = files_.control.Record().StatementDate();
  }
}

void Clearing::OnCloseFiles() {
  ApplyOpToFiles(OpClose, {&files_.control, &files_.master, &files_.item_work, &files_.dictionary});
  // Marks that were not saved go with the work file. It is closed before it is deleted.
  files_.DeleteWorkFile(files_.item_work);
}

void Clearing::CollectReconcileItems() {
  console_.SetNormalColours();
  console_.ShowMessage(StatusRow, "Collecting items. please wait...");
  if (!items_.Collect(statement_.account, statement_.ReportAsOfDate)) {
    // Set before the throw, so that this reason replaces the general one given at the start.
    RouteErrorsToHandOver("Too many items.  Reconcile an earlier statement first.");
    throw RunTimeError{ErrorWorkFile};
  }
  page_ = items_.FirstPage();
  console_.BlankLine(StatusRow);
}

// The hook ends the pick at every key that changes a mark, so that the work file and the totals
// follow. The pick is then taken up with that key, as if it had never been interrupted.
void Clearing::RunPickLoop(const PickLayout& layout) {
  RouteErrorsToHandOver("Your marks were not saved.");
  const PickKeyHook hook = [this](int line, Key key) { return ReconcileKeyHook(line, key); };
  for (PickStart start;;) {
    const int LastPageHint = PickList(run_.runtime, layout, page_.lines, start, hook).PageFirstItem;
    // The hook sets action_ at each key it sees, so None means that the list ended on a key the
    // hook had passed on.
    if (action_ == ReconcileAction::None) return AskSaveOnExit();
    if (action_ == ReconcileAction::Save) {
      const SaveOutcome outcome = SaveClearedFlags();
      if (outcome == SaveOutcome::SavedWithOthers) {
        ListStoredItems();
        if (page_.lines.empty())
          return ShowNothingToPick(console_, layout.window, NothingToPickAdvice);
        // The old line, page hint and key belong to a list that no longer exists, so the new one
        // starts from its defaults.
        start = {};
        continue;
      }
      // A refused save has already set NextProgram in RefuseSave, so it is changed here for Saved
      // alone.
      if (outcome == SaveOutcome::Saved) block_.NextProgram = "FINALIZE";
      return;
    }
    const Key ReplayKey = ApplyReconcileAction();
    start = {.item = ActionItem, .page_hint = LastPageHint, .first_key = ReplayKey};
  }
}

// Left to the list, "0" and "." would change a mark on the screen alone.
Clearing::ReconcileAction Clearing::ActionOf(Key key) {
  if (key == '+' || key == '0') return ReconcileAction::Mark;
  if (key == '-' || key == '.') return ReconcileAction::Unmark;
  switch (key) {
    case KeyF9: return ReconcileAction::Save;
    case KeyIns: return ReconcileAction::MarkAll;
    case KeyDel: return ReconcileAction::UnmarkAll;
    case KeyEnter: return ReconcileAction::Enter;
    default: return ReconcileAction::None;
  }
}

// "F" shows the free memory and is then passed on like other keys without an action.
PickAnswer Clearing::ReconcileKeyHook(int line, Key key) {
  if (UpperCase(key) == 'F') screen_.ShowFreeMemory();
  action_ = ActionOf(key);
  ActionItem = line;
  return action_ == ReconcileAction::None ? PickAnswer::PassOn : PickAnswer::EndPick;
}

Key Clearing::ApplyReconcileAction() {
  switch (action_) {
    case ReconcileAction::Mark: return MarkLine(true);
    case ReconcileAction::Unmark: return MarkLine(false);
    case ReconcileAction::MarkAll: return MarkAllLines(true);
    case ReconcileAction::UnmarkAll: return MarkAllLines(false);
    // Enter is the action left for this case: on a "More ..." line it turns the page, elsewhere it
    // marks or unmarks as ClearMode says.
    default: return page_.IsMoreLine(ActionItem) ? LoadReconcilePage() : MarkLine(ClearMode);
  }
}

Key Clearing::MarkLine(bool cleared) {
  // A "More ..." line has no item behind it, so there is nothing to write or to add up.
  if (!page_.IsMoreLine(ActionItem)) {
    items_.ToggleClearedItem(page_.KeyOf(ActionItem), cleared);
    screen_.ShowReconcileTotals(Totals());
  }
  return ReplayKeyFor(cleared);
}

Key Clearing::MarkAllLines(bool cleared) {
  // The replay key reaches one line, so the others on this page are set here; MarkAllItems covers
  // the pages that are not shown.
  for (PickItem& line : page_.lines) line.marked = cleared;
  ClearMode = !cleared;  // what is left to do is to pick out the exceptions
  screen_.ShowClearMode(ClearMode);
  items_.MarkAllItems(cleared);
  screen_.ShowReconcileTotals(Totals());
  return ReplayKeyFor(cleared);
}

Key Clearing::LoadReconcilePage() {
  screen_.ShowOneMoment();
  page_ = ActionItem == 1 ? items_.FirstPage() : items_.PageAfter(page_.KeyOf(ActionItem - 1));
  screen_.EndOneMoment(Totals());
  ActionItem = 1;
  return ReplayKeyFor(page_.lines.front().marked);  // moves on to line 2, and changes nothing
}

void Clearing::AskSaveOnExit() {
  // The outcome is not looked at: after this save the program ends, even if other stations changed
  // items.
  if (screen_.AskYesNo("Do you want to save what you've done so far ? ")) SaveClearedFlags();
}

SaveOutcome Clearing::SaveClearedFlags() {
  screen_.ShowOneMoment();
  const SaveOutcome outcome = items_.StoreMarks(block_.LastStatementDate);
  switch (outcome) {
    case SaveOutcome::Saved:
      RouteErrorsToHandOver("Your marks were saved.");
      // Zero means that the last balance less the cleared total equals the new balance, as with
      // 1000.00 - 150.00 = 850.00.
      if (Totals().StatementDifference() == Money{}) block_.SystemSettings.BalancedFlag() = "Y";
      break;
    case SaveOutcome::SavedWithOthers: RouteErrorsToHandOver("Your marks were saved."); break;
    case SaveOutcome::AccountGone:
      RefuseSave("Not saved: another station has deleted this account.");
      break;
    case SaveOutcome::StatementClosed:
      RefuseSave("Not saved: another station has closed this statement.");
      break;
  }
  return outcome;
}

void Clearing::RefuseSave(std::string_view reason) {
  screen_.BlankOneMoment();
  console_.Beep();
  console_.ShowMessageAndWait(Join(reason, "  Press <Esc>."));
  block_.NextProgram = block_.ReturnProgram;
}

// The user is to prove the statement with the items as FINALIZE will report and close them.
void Clearing::ListStoredItems() {
  // Collect numbers its items from 1 again and needs an empty work file.
  files_.CallItemWorkFile(OpCreate);
  CollectReconcileItems();
  screen_.DrawReconcileScreen(Totals(), ClearMode);
  screen_.ShowNotice("Saved. Another station changed items meanwhile: here they are.");
}

ReconcileTotals Clearing::Totals() const {
  // Put together anew at each call, so the cleared total is current. The account is held by
  // reference to the control record, not copied.
  return {files_.control.Record(), statement_.ReportStatementBalance, items_.ClearedTotal()};
}

}  // namespace checkbook
