/*
 * Defines the screen on which a bank account is entered, ties its fields to the control record,
 * and changes labels and field types to suit the account's mode. BankField numbers the fields from
 * 1 in the order of the table in BankAccountForm, and both the tying and the opening of fields
 * rely on that order. The balance labels are printed over the page's own text, so their rows must
 * agree with it.
 */
#include "programs/bankdef/account_form.h"

#include <array>

namespace checkbook {
namespace {

// The ending balance is left out because its own definition already has FieldTypeKeep.
constexpr BankField StatementFields[] = {BankFieldMonth, BankFieldDay, BankFieldYear,
                                         BankFieldCheckbookBalance, BankFieldBeginningBalance};

void ShowBalanceLabels(Console& console, const std::array<std::string_view, 3>& labels) {
  console.SetNormalColours();
  // The labels go on rows 17, 19 and 21, beside the three balance fields. Fitted to 60 columns,
  // they cover any longer text from before and end ahead of the fields at column 63.
  int row = 17;
  for (const std::string_view label : labels) {
    console.PrintAt(row, 1, Fit(label, 60));
    row += 2;
  }
}

}  // namespace

// Each page string takes one row, the first being row 3, so the checkbook balance, the 15th
// string, falls on row 17 as its field does. Moving a string means moving its field, and perhaps
// the labels printed later.
ScreenForm BankAccountForm() {
  constexpr bool Y = true;
  constexpr bool N = false;
  // clang-format off
  return {
      .title = "Checkbook bank account control file",
      .pages = {{
          "GL account number        _______", " ",
          "Bank account name        ______________________________", " ",
          "Bank account number      _______________", " ",
          "Next transaction number  _______", " ",
          "Maximum time it will take for a deposit to clear the bank  =  __  days.", " ",
          "Maximum length of time to retain historic checkbook data   =  __  months.", " ",
          "Ending statement date on last reconciled bank statement       __/__/__", " ",
          "Checkbook balance as of that date                             ____________", " ",
          "Beginning bank statement balance as of that date              ____________", " ",
          "Ending bank statement balance as of that date                 ____________", " ",
          " ", " ",
      }},
      .fields = {
          // page, type, length, row, column, required, decimals, upper case, zero pad, numeric,
          // default, minimum, maximum
          {0, FieldTypeNumber,  7,  3, 26, Y, 2, N, Y, Y, "",     "0001.00",     "9998.99"},
          {0, FieldTypeText,   30,  5, 26, Y, 0, N, N, N, "",     "",            ""},
          {0, FieldTypeText,   15,  7, 26, Y, 0, N, N, N, "",     "",            ""},
          {0, FieldTypeNumber,  7,  9, 26, Y, 0, N, Y, Y, "1001", "1",           "9999999"},
          {0, FieldTypeNumber,  2, 11, 63, Y, 0, N, Y, Y, "07",   "01",          "99"},
          {0, FieldTypeNumber,  2, 13, 63, Y, 0, N, Y, Y, "02",   "01",          "12"},
          {0, FieldTypeMonth,   2, 15, 63, Y, 0, N, Y, Y, "",     "01",          "12"},
          {0, FieldTypeDay,     2, 15, 66, Y, 0, N, Y, Y, "",     "01",          "31"},
          {0, FieldTypeYear,    2, 15, 69, Y, 0, N, Y, Y, "",     "00",          "99"},
          {0, FieldTypeNumber, 12, 17, 63, Y, 2, N, N, Y, "",     "-9999999.99", "99999999.99"},
          {0, FieldTypeNumber, 12, 19, 63, Y, 2, N, N, Y, "",     "-9999999.99", "99999999.99"},
          {0, FieldTypeKeep,   12, 21, 63, N, 2, N, N, Y, "",     "-9999999.99", "99999999.99"},
      }};
  // clang-format on
}

void LayBankFieldsOver(Form& form, BankControlRecord& account) {
  form.LayOver(BankFieldGlAccount, account.BankGlAccount());
  form.LayOver(BankFieldName, account.BankAccountName());
  form.LayOver(BankFieldNumber, account.BankAccountNumber());
  form.LayOver(BankFieldNextTransaction, account.NextTransactionNumber());
  form.LayOver(BankFieldClearDays, account.DepositClearDays());
  form.LayOver(BankFieldRetention, account.HistoryRetentionMonths());
  // The record holds the date as year, month, day, two characters each, while the screen asks for
  // month, day, year.
  form.LayOver(BankFieldYear, account.StatementDate().Part(1, 2));
  form.LayOver(BankFieldMonth, account.StatementDate().Part(3, 2));
  form.LayOver(BankFieldDay, account.StatementDate().Part(5, 2));
  form.LayOver(BankFieldCheckbookBalance, account.CheckbookBalance());
  form.LayOver(BankFieldBeginningBalance, account.BeginningStatementBalance());
  form.LayOver(BankFieldEndingBalance, account.EndingStatementBalance());
}

void OpenStatementFields(Form& form) {
  for (const BankField field : StatementFields) {
    // The types differ, so each comes back from the definition, which ProtectStatementFields
    // leaves alone. BankFieldMonth is 7 and the table counts from 0, so its type is at index 6.
    form.Spec(field).FieldType = form.Definition().fields.at(field - 1U).FieldType;
  }
}

void ProtectStatementFields(Form& form) {
  for (const BankField field : StatementFields) form.Spec(field).FieldType = FieldTypeKeep;
}

// The empty third label blanks row 21, where the page names the ending balance.
void ShowInitialBalanceLabels(Console& console) {
  ShowBalanceLabels(console, {"Initial checkbook balance", "Initial bank statement balance", ""});
}

// Brings back the wording of the page itself, so a change to either text belongs in both.
void ShowAsOfBalanceLabels(Console& console) {
  ShowBalanceLabels(console, {"Checkbook balance as of that date",
                              "Beginning bank statement balance as of that date",
                              "Ending bank statement balance as of that date"});
}

void ShowBesideAccount(Console& console, std::string_view text) {
  console.SetNormalColours();
  // The account field ends at column 32, so the text takes columns 34 to 63. An empty text clears
  // them.
  console.PrintAt(3, 34, Fit(text, 30));
}

}  // namespace checkbook
