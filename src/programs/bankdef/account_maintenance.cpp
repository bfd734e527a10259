#include "programs/bankdef/account_maintenance.h"

#include "files/selected_account.h"
#include "files/unit_of_work.h"
#include "programs/bankdef/account_form.h"

namespace checkbook {
namespace {

constexpr Tone FileFullTone{.hertz = 1000, .tick_tenths = 10};

bool ReadsOrStoresRecord(FileOperation operation) {
  return operation == OpInsert || operation == OpUpdate || operation == OpGetDirect ||
         (operation >= OpGetEqual && operation <= OpGetLast);
}

void RightJustifyBalances(BankControlRecord& account) {
  for (Field balance : {account.CheckbookBalance(), account.BeginningStatementBalance(),
                        account.EndingStatementBalance()}) {
    balance = PadLeft(TrimRight(balance), AmountWidth);
  }
}

void Deselect(SystemRecord& settings, std::int64_t position) {
  if (settings.SelectedAccount() == position) settings.Deselect();
}

}  // namespace

AccountMaintenance::AccountMaintenance(ProgramRun& run)
    : MaintenanceProgram{run, BankAccountForm()} {}

void AccountMaintenance::OnProgramStart() {
  SettingsAtStart = block_.SystemSettings;
  run_.Introduce("BANKDEF");
}

void AccountMaintenance::OnOpenFiles() {
  SetFileHandleCount(EnlargedHandleCount);
  AccessMainFile(OpOpen);
  LayBankFieldsOver(form_, account_);
  ApplyOpToRelatedFiles(OpOpen);
  files_.CallGlControlFile(OpGetFirst);
}

void AccountMaintenance::OnCloseFiles() {
  AccessMainFile(OpClose);
  ApplyOpToRelatedFiles(OpClose);
  if (handles_enlarged_) SetFileHandleCount(RestoreHandleCount);
}

void AccountMaintenance::ApplyOpToRelatedFiles(FileOperation operation) {
  ApplyOpToFiles(operation, {&files_.master, &files_.transfer_in, &files_.history,
                             &files_.distribution, &files_.gl_account, &files_.gl_control});
}

void AccountMaintenance::SetFileHandleCount(int count) {
  if (run_.runtime.dos.SetFileHandleCount(count) != HandleCountSet) {
    throw RunTimeError{ErrorHandleTable};
  }
  handles_enlarged_ = count != RestoreHandleCount;
}

// Events are off, so this is the start of a new record.
void AccountMaintenance::OnRecordEvent(RecordEvent /*event*/) {
  if (block_.GLInstalled) {
    form_.Spec(BankFieldGlAccount).FieldMax = files_.gl_control.Record().GlAccountMask();
  }
  OpenAllFields();
  if (AccountRecordCount() >= MaxBankAccounts) return RefuseAsFull();
  ShowInitialBalanceLabels(console_);
}

// Counted afresh every time, since other stations add and delete accounts too.
int AccountMaintenance::AccountRecordCount() {
  const BankControlRecord entered = account_;
  int count = 0;
  ForEachRecord(files_.control, [&count](const BankControlRecord&) { ++count; });
  account_ = entered;
  return count;
}

void AccountMaintenance::RefuseAsFull() {
  ShowBesideAccount(console_, "File is full, press any key");
  console_.Sound(FileFullTone);
  console_.FlushKeys();
  console_.WaitForKey();
  ShowBesideAccount(console_, "");
  state_.ErrorFlag = Refuse;
}

void AccountMaintenance::ValidateBankField() {
  if (state_.CurrentField != BankFieldGlAccount || !block_.GLInstalled) return;
  if (!ShowGlDescription()) {
    state_.ErrorFlag = Refuse;
    return;
  }
  account_.BankAccountName() = files_.gl_account.Record().AccountDescription();
  form_.ShowFieldValue(BankFieldName);
}

void AccountMaintenance::OnFieldShown() {
  if (state_.CurrentField != BankFieldGlAccount) return;
  if (block_.GLInstalled && !IsBlank(account_.BankGlAccount())) {
    ShowGlDescription();
  } else {
    ShowBesideAccount(console_, "");
  }
}

// Shows what the chart of accounts calls the account, or why it cannot be a bank's. True if it can.
bool AccountMaintenance::ShowGlDescription() {
  GlAccountRecord& in_chart = files_.gl_account.Record();
  in_chart.GlAccount() = account_.BankGlAccount();
  const bool found = files_.CallGlAccountFile(OpGetEqual) == StatusOk;
  const bool normal = found && in_chart.AccountType() == "N";
  if (found && !normal) in_chart.AccountDescription() = "** Not a Normal Account **";
  ShowBesideAccount(console_, in_chart.AccountDescription());
  return normal;
}

void AccountMaintenance::OnFieldHelp(FieldHelp& help) {
  if (state_.CurrentField != BankFieldGlAccount || !block_.GLInstalled) return;
  OfferLookup(help, files_.gl_account);
  const FieldSpec& spec = form_.Spec(BankFieldGlAccount);
  help.LookupParams = {account_.BankGlAccount().Text(), spec.FieldMin, spec.FieldMax};
}

// When the checkbook and the bank agree nothing is outstanding, so there are no beginning items to
// enter: the account leaves initial mode at once. If it has some all the same, they must prove.
void AccountMaintenance::ApplyBalanceRule() {
  if (!account_.InitialMode()) return;
  if (account_.CheckbookBalance() != account_.BeginningStatementBalance()) return;
  if (HasBeginningItems()) return;
  account_.EndingStatementBalance() = account_.BeginningStatementBalance();
  account_.HistoryOpeningBalance() = account_.BeginningStatementBalance();
}

bool AccountMaintenance::HasBeginningItems() {
  bool found = false;
  ForEachOfAccount(files_.master, account_.BankGlAccount(), [&](const CheckbookMasterRecord& item) {
    found = found || IsBeginningItem(item, account_);
  });
  return found;
}

void AccountMaintenance::OnBeforeSearch() {
  form_.Spec(BankFieldGlAccount).FieldType = FieldTypeNumber;
}

void AccountMaintenance::OnBeforeChange() {
  OpenStatementFields(form_);
  form_.Spec(BankFieldGlAccount).FieldType = FieldTypeKeep;
  if (!account_.InitialMode()) ProtectStatementFields(form_);
  ShowBalanceLabels();
}

void AccountMaintenance::OnBeforeDelete() {
  if (!deletion_.Confirm()) state_.ErrorFlag = Refuse;
}

void AccountMaintenance::OpenAllFields() {
  form_.Spec(BankFieldGlAccount).FieldType = FieldTypeNumber;
  OpenStatementFields(form_);
}

void AccountMaintenance::ShowBalanceLabels() {
  if (account_.InitialMode()) return ShowInitialBalanceLabels(console_);
  ShowAsOfBalanceLabels(console_);
}

Status AccountMaintenance::AccessMainFile(FileOperation operation) {
  const Status status = operation == OpInsert   ? InsertAccount()
                        : operation == OpUpdate ? RewriteAccount()
                        : operation == OpDelete ? DeleteAccount()
                                                : files_.CallBankControlFile(operation);
  if (status != StatusOk) {
    block_.SystemSettings.Selection() = SettingsAtStart.Selection();
  } else if (ReadsOrStoresRecord(operation)) {
    SelectCurrentAccount(files_);
    RightJustifyBalances(account_);
  }
  return status;
}

// Counting and storing are one unit, so that two stations cannot both take the last place.
Status AccountMaintenance::InsertAccount() {
  UnitOfWork unit{run_.runtime};
  const bool full = AccountRecordCount() >= MaxBankAccounts;
  const Status status = full ? StatusNoRecord : files_.CallBankControlFile(OpInsert);
  unit.Commit();

  if (full) RefuseAsFull();
  if (status != StatusOk) {
    // The entry goes on, and the balances may no longer agree when it is completed again.
    account_.EndingStatementBalance() = "";
    account_.HistoryOpeningBalance() = "";
  }
  return status;
}

// The rule and the write are one unit, so that no beginning items are saved in between.
Status AccountMaintenance::RewriteAccount() {
  const BankControlRecord entered = account_;
  UnitOfWork unit{run_.runtime};
  ApplyBalanceRule();
  const Status status = files_.CallBankControlFile(OpUpdate);
  unit.Commit();

  if (status != StatusOk) account_ = entered;
  ShowBalanceLabels();
  return status;
}

// The next new account takes the freed position, and must not inherit the selection with it.
Status AccountMaintenance::DeleteAccount() {
  files_.CallBankControlFile(OpGetPosition);
  const std::int64_t position = run_.request.FilePosition;
  const Status status = deletion_.DeleteAccountRecords();
  if (status == StatusOk) {
    Deselect(block_.SystemSettings, position);
    Deselect(SettingsAtStart, position);
  }
  return status;
}

}  // namespace checkbook
