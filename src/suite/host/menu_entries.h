#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace checkbook {

// What the menu sees to before it starts an entry. The other programs that work on one account
// have it picked themselves.
enum class AccountNeed : std::uint8_t { None, InInitialMode, OutOfInitialMode };

struct MenuEntry {
  std::string_view section;  // the heading above it, if it begins one
  char letter;
  std::string_view label;
  std::string_view purpose;
  std::string_view title;  // on the screen until a program sets its own
  std::string_view program;
  std::string_view run_parameter = "0";
  AccountNeed need = AccountNeed::None;
  bool any_step = false;       // the program does this whatever its RunParameter
  bool options_first = false;  // a report that no program prepares: KVOROPTS starts it
};

inline constexpr auto MenuEntries = std::to_array<MenuEntry>({
    {.section = "Accounts",
     .letter = 'B',
     .label = "Bank accounts",
     .purpose = "Add, change and delete bank accounts",
     .title = "BANK ACCOUNTS",
     .program = "BANKDEF"},
    {.letter = 'S',
     .label = "Select account",
     .purpose = "Choose the bank account to work on",
     .title = "SELECT BANK ACCOUNT",
     .program = "BANKPIK"},
    {.letter = 'I',
     .label = "Beginning items",
     .purpose = "What was outstanding at the take-over",
     .title = "BEGINNING ITEMS",
     .program = "OPNITEMS",
     .need = AccountNeed::InInitialMode,
     .any_step = true},
    {.section = "Checkbook",
     .letter = 'E',
     .label = "Enter items",
     .purpose = "Deposits, withdrawals and transfers",
     .title = "ENTER ITEMS",
     .program = "DWENTRY",
     .need = AccountNeed::OutOfInitialMode,
     .any_step = true},
    {.letter = 'P',
     .label = "Post items",
     .purpose = "To history and the general ledger",
     .title = "POST ITEMS",
     .program = "DWLEDGR"},
    {.letter = 'A',
     .label = "Post payables and receivables",
     .purpose = "Take in checks, voids and deposits",
     .title = "POST PAYABLES AND RECEIVABLES",
     .program = "XFERSIN"},
    {.letter = 'R',
     .label = "Reconcile",
     .purpose = "Prove the account against a statement",
     .title = "BANK RECONCILIATION",
     .program = "FINALIZE",
     .need = AccountNeed::OutOfInitialMode},
    {.section = "Reports",
     .letter = 'D',
     .label = "Detail cash account total",
     .purpose = "One account's balance, item by item",
     .title = "DETAIL CASH ACCOUNT TOTAL",
     .program = "PRINTRUN",
     .run_parameter = "1"},
    {.letter = 'T',
     .label = "Summary cash account total",
     .purpose = "The balance of every account",
     .title = "SUMMARY CASH ACCOUNT TOTAL",
     .program = "CSHTOT",
     .any_step = true,
     .options_first = true},
    {.letter = 'C',
     .label = "Check register",
     .purpose = "One account's history",
     .title = "CHECK REGISTER",
     .program = "PRINTRUN"},
    {.letter = 'G',
     .label = "General ledger journal",
     .purpose = "Posted lines by period and account",
     .title = "GENERAL LEDGER JOURNAL",
     .program = "GLTRAIL",
     .any_step = true,
     .options_first = true},
});

inline constexpr std::string_view MenuTitle = "CHECKBOOK";

// A program or step that acts on report options, which it finds only at the end of the road that
// begins at a menu entry. Started by itself, it would act on options that nobody was asked for.
struct StepAfterOptions {
  std::string_view program;
  std::string_view run_parameter;  // empty for every step
  char entry;                      // the letter of the entry whose road leads to it
  char entry_in_initial_mode = 0;  // for an account in initial mode, when that is another
};

inline constexpr auto StepsAfterOptions = std::to_array<StepAfterOptions>({
    {"DWPRINT", "", 'P'},
    {"DWLEDGR", "10", 'P'},
    {"XFERRPT", "", 'A'},
    {"CLEARING", "", 'R'},
    {"FINALIZE", "2", 'R'},
    {"FINALIZE", "10", 'R'},
    {"FINALIZE", "20", 'R', 'I'},
    {"FINALIZE", "30", 'R'},
    {"SETTLIST", "", 'R'},
    {"PROOFRPT", "", 'R', 'I'},
    {"CSHALL", "", 'D'},
    {"REGISTR", "", 'C'},
});

// The entry that starts that step of a program, or null.
constexpr const MenuEntry* FindMenuEntry(std::string_view program, std::string_view run_parameter) {
  for (const MenuEntry& entry : MenuEntries) {
    if (entry.program == program && (entry.any_step || entry.run_parameter == run_parameter)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace checkbook
