/*
 * Paints what the entry screen shows beside its fields: the account heading, the rest of the
 * type's word, the distribution totals and an account name. Each text is fitted to a fixed width
 * at a fixed place, so an empty or shorter one also wipes what stood there before.
 */
#include "programs/dwentry/misc_entry_screen.h"

#include "engine/bank_account_header.h"
#include "reports/picture.h"

namespace checkbook {
namespace {

constexpr int TotalsRow = 21;
constexpr int TotalsColumn = 6;
constexpr int AccountNameColumn = 48;

std::string_view TypeWords(std::string_view entry_type) {
  if (entry_type == "W") return "ithdrawal";
  if (entry_type == "D") return "eposit";
  return entry_type == "T" ? "ransfer" : "";
}

}  // namespace

void MiscEntryScreen::RedrawMiscEntryHeader(const BankControlRecord& account) const {
  ShowBankAccountHeader(console_, account);
  ShowTypeWord("");
  ShowDistributionTotals({});
  ShowAccountName("");
}

void MiscEntryScreen::ShowTypeWord(std::string_view entry_type) const {
  console_.PrintAt(4, 36, Fit(TypeWords(entry_type), 14));
}

void MiscEntryScreen::ShowDistributionTotals(DebitAndCredit totals) const {
  const std::string text =
      FillPicture("Totals    ###########.##  ##########.##", {totals.debit, totals.credit});
  // The picture fills 39 of the 42 columns (48 - 6), so the totals end before the account name
  // begins.
  console_.PrintAt(TotalsRow, TotalsColumn, Fit(text, AccountNameColumn - TotalsColumn));
}

void MiscEntryScreen::ShowAccountName(std::string_view name) const {
  console_.PrintAt(TotalsRow, AccountNameColumn, Fit(name, 30));
}

}  // namespace checkbook
