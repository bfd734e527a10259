/*
 * Drives one station through random errands and checks the company's files after each. RunErrand
 * takes a string of keys from Errand, mixes in wrong keys and finds its way back to the menu. The
 * test compares a Snapshot from before the errand with one from after it, and adds the differences
 * to a Tally. The test's parameter both chooses the company's settings and seeds the random
 * numbers, so a failing seed can be run again. At the end each count must be above zero, to show
 * that real work was done.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <random>

#include "support/keys.h"
#include "support/records.h"
#include "support/station.h"
#include "system/consistent_books.h"

// A careless bookkeeper: sets out on ordinary errands from the menu, and hits wrong keys on the
// way. Wholly random keys would hardly ever get as far as storing, posting or closing anything.
//
// CHECKBOOK_RANDOM_SEEDS and CHECKBOOK_RANDOM_ERRANDS in the environment make the round longer.

namespace checkbook {
namespace {

int Setting(const char* name, int usual) {
  const char* const value = std::getenv(name);
  return value != nullptr ? static_cast<int>(WholeNumber(value)) : usual;
}

// What the errands have brought about, judged by the files alone.
struct Tally {
  int stored = 0;
  int changed = 0;
  int deleted = 0;
  int posted = 0;
  int taken_in = 0;
  int closes = 0;
};

// Holds copies of the records, so it can still be compared after the next errand has changed the
// files.
struct Snapshot {
  explicit Snapshot(const TestCompany& company) : accounts{company.All<BankControlRecord>()} {
    for (const CheckbookMasterRecord& item : company.All<CheckbookMasterRecord>()) {
      // Blank records hold no item and would otherwise be counted as one. If two items share an
      // identity, emplace keeps the first.
      if (!IsBlank(item.Image())) items.emplace(item.Identity(), item);
    }
  }

  std::vector<BankControlRecord> accounts;
  std::map<std::string, CheckbookMasterRecord> items;
};

// Items are matched by identity, so one whose identity changes counts as deleted and, if unposted,
// as stored again.
void CountItems(const Snapshot& before, const Snapshot& after, Tally& tally) {
  for (const auto& [identity, item] : after.items) {
    if (before.items.contains(identity)) continue;
    if (!item.IsPosted()) ++tally.stored;
    // Independent of the count above: a new unposted item of type R or V counts both as stored and
    // as taken in.
    if (item.EntryType() == "R" || item.EntryType() == "V") ++tally.taken_in;
  }
  for (const auto& [identity, item] : before.items) {
    // What happens to items already posted is not counted. An unposted item that was changed and
    // posted within one errand counts as posted alone.
    if (item.IsPosted()) continue;
    const auto now = after.items.find(identity);
    if (now == after.items.end()) {
      ++tally.deleted;
    } else if (now->second.IsPosted()) {
      ++tally.posted;
    } else if (now->second.Image() != item.Image()) {
      ++tally.changed;
    }
  }
}

// A new statement begins where the last one ended.
void CheckAndCountCloses(const Snapshot& before, const Snapshot& after, Tally& tally) {
  for (const BankControlRecord& old : before.accounts) {
    for (const BankControlRecord& now : after.accounts) {
      // Accounts are paired by their ledger number, not by position, because an errand may delete
      // one and shift the rest. Those that were in initial mode are left out.
      if (old.InitialMode() || now.BankGlAccount() != old.BankGlAccount()) continue;
      const Money last_ending = Money::Parse(old.EndingStatementBalance());
      // A close is recognised by a new ending balance. If the ending balance goes from 1000.00 to
      // 1060.00, the beginning balance must now be 1000.00. A close that leaves the ending balance
      // as it was goes uncounted.
      if (Money::Parse(now.EndingStatementBalance()) == last_ending) continue;
      EXPECT_EQ(Money::Parse(now.BeginningStatementBalance()), last_ending) << now;
      ++tally.closes;
    }
  }
}

class RandomKeys : public testing::TestWithParam<int> {
 protected:
  // Seeds 0 to 3 differ in their settings: 0 and 2 have a general ledger, 2 is without the
  // network, and 3 puts the day first.
  RandomKeys() {
    company_.settings.day_first = GetParam() % 4 == 3;
    company_.settings.network = GetParam() % 3 != 2;
    if (GetParam() % 2 == 0) {
      company_.InstallGeneralLedger({"1000.00", "1010.00", "1020.00", "1030.00", "4000.00"});
    }
    company_.Add(std::vector{
        BankAccount(), BankAccount({.account = "1010.00"}),
        BankAccount({.account = "1020.00", .checkbook_balance = "920.00", .initial_mode = true})});
    // Created last, when the settings, the ledger and the accounts are in place.
    station_.emplace(company_);
    station_->SelectAccount();
  }

  void RunErrand() {
    // Two errands in five are typed without a slip. At 300, a wrong key comes before a right one
    // about three times in ten, and more may follow it.
    const int slips_in_1000 = Any({0, 0, 10, 40, 300});
    for (const Key key : ParseKeys(Errand())) {
      while (Below(1000) < slips_in_1000) Press(AnyKey());
      Press(key);
    }
    // Escape leaves most places, and the occasional y answers questions that Escape does not
    // settle.
    for (int keys = 0; !Shows("Press a letter"); ++keys) {
      // The assertion returns from this method only; the loop in the test then ends because of
      // HasFailure.
      ASSERT_LT(keys, 500) << "no way back to the menu from\n" << station_->Text();
      Press(Any({KeyEsc, KeyEsc, KeyEsc, CharacterKey('y')}));
    }
  }

  TestCompany company_;
  // Goes from Whole to Purged at the first purge and never back, since later errands cannot
  // restore what was purged.
  Journal journal_ = Journal::Whole;
  int keys_pressed_ = 0;

 private:
  // Gives 0 to limit - 1; the limit must be above zero.
  int Below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }

  template <typename Value>
  Value Any(std::initializer_list<Value> values) {
    // A value listed twice is twice as likely: {"WR", "WR", "DV"} gives DV one time in three. The
    // list must not be empty.
    return values.begin()[Below(static_cast<int>(values.size()))];
  }

  Key AnyKey() {
    // Parsed once and then kept. Repeated keys are drawn more often, Enter most of all.
    static const std::vector<Key> keys = ParseKeys(
        "<Enter*6><Esc><Tab><ShiftTab><Backspace><CtrlN><Up*3><Down><Left><Right><Home><End>"
        "<PgUp*2><PgDn*2><Ins><Del><F1><F2><F3><F4><F5><F6><F7><F8><F9*2><F10><Pause>"
        "00112345678999..--+  ?#é\\abcdefgimnprstwyy");
    return keys[static_cast<std::size_t>(Below(static_cast<int>(keys.size())))];
  }

  bool Shows(std::string_view text) const {
    return station_->Text().find(text) != std::string::npos;
  }

  void Press(Key key) {
    // A program that has ended hands over to the menu, both before and after the key, so callers
    // find a screen that waits for input.
    if (!station_->IsWaiting()) station_->StartChain(MenuProgram);
    // Looked at before the key is pressed, because afterwards the question may be gone from the
    // screen.
    if (key == KeyEnter && Shows("to purge the file")) journal_ = Journal::Purged;
    station_->Press(key);
    ++keys_pressed_;
    if (!station_->IsWaiting()) station_->StartChain(MenuProgram);
    // No disk fault is staged here, so an error window is a failure, and the exception ends the
    // test.
    if (Shows("Last operation")) throw std::runtime_error{"an error window:\n" + station_->Text()};
  }

  // Only an unposted entry can be changed or deleted, so those errands begin by making one.
  std::string Errand() {
    const std::string destination = Any({"S<Enter>", "P<Enter>"});
    // Cases 0 to 11 are spelled out and 12 to 15 fall to the default, so 4 errands in 16 are plain
    // entries. Posting and reconciliation have two cases each.
    switch (Below(16)) {
      case 0: return Join("S<Home>", Any({"", "", "<Down>", "<End>"}), "<Enter>");
      case 1: return "B<F1>1030<Enter*2>77<Enter*4>2<Enter>2<Enter>88<Enter>5<Enter>5<F9>";
      case 2: return Join("B<F4>", Any({"1030<F9><F3>y<Enter>", "<F9><F7><F2><Enter>9<F9>"}));
      case 3:
        return Join("S<End><Enter>I2<Enter>2<Enter>88<Enter>7<Enter>80<F9>", destination,
                    "<Enter*2>");
      case 4:
        return Join(Entry(), "<Esc><F4><F9>", Any({"", "", "<F7>"}), "<F2><Enter*10>Changed ",
                    FormatNumber(Below(100)), "<Enter*2><PgDn><PgUp><F9>");
      case 5: return Join(Entry(), "<Esc><F4><F9><F3>y");
      case 6:
      case 7: return Join("P<Enter>", destination, "y<Enter>");
      case 8: return DeliverCheck();
      case 9:
      case 10: return Reconciliation(destination);
      case 11:
        return Join(Any({"D<Enter*2>", "T<Enter>E<Enter>", "C<Enter>", "G0388<Enter>"}),
                    destination, "<PgDn><Enter>");
      default: return Entry();
    }
  }

  std::string Entry() {
    const std::string type = Any({"d", "w", "t"});
    // Stops at 28, a day that every month has.
    const std::string day = FormatNumber(1 + Below(28));
    const int lines = Any({1, 1, 2, 9});
    std::string keys =
        Join(Any({"", "S<Home><Enter>"}), "E<F1>", type, "<Enter*2>n<Enter>3<Enter>88<Enter>",
             company_.settings.day_first ? day + "<Enter>" : "<Enter>" + day, "<Enter*5>",
             Money::FromCents(lines * 1234).Text(), "<Enter>Item<Enter>");
    // Each line takes 12.34, so the total typed above has to be that many times 1234 cents: two
    // lines make 24.68. Otherwise the entry would not balance.
    for (int line = 0; line < lines; ++line) {
      keys += Join("<Enter>", type == "t" ? "1010" : "4000",
                   type == "w" ? "<Enter>12.34<Enter*2>" : "<Enter*2>12.34<Enter>");
    }
    return keys + "<F9>";
  }

  // Its number may be that of an entry, or of the check before it. Wrong keys can delete any
  // account, so it is drawn on the first that is left.
  std::string DeliverCheck() {
    const BankControlRecord account = company_.All<BankControlRecord>().at(0);
    // Gives 0001002 to 0001021, a range narrow enough for numbers to meet.
    const std::string number = ZeroFilled(1002 + Below(20), 7);
    // The record is in the file before the first of the returned keys is pressed.
    company_.Add(PostRecord(
        {.account = account.BankGlAccount(), .kind = Any({"WR", "WR", "DV"}), .number = number}));
    return "A<Enter>y<Enter*2>";
  }

  // With everything cleared, and a statement that says so.
  std::string Reconciliation(std::string_view destination) const {
    const BankControlRecord account = company_.All<BankControlRecord>().at(0);
    Money balance = Money::Parse(account.EndingStatementBalance());
    for (const CheckbookMasterRecord& item : company_.All<CheckbookMasterRecord>()) {
      // Dates are in the order year, month, day, so comparing them as text puts them in order of
      // time. With an ending balance of 1000.00 and listed items of +100.00 and -40.00, the
      // statement says 1060.00.
      const bool listed = item.IsPosted() && item.TransactionDate() <= "880331";
      if (listed && item.BankGlAccount() == account.BankGlAccount()) balance += SignedAmount(item);
    }
    return Join("S<Home><Enter>R033188<Enter>", balance.Text(), "<Enter>", destination, "<Ins><F9>",
                destination.starts_with('S') ? "<Enter*4>" : "<Enter>");
  }

  std::mt19937 random_{static_cast<unsigned>(GetParam())};
  // Optional, so that the constructor can prepare the company first. Being declared after
  // company_, it is destroyed before it.
  std::optional<Station> station_;
};

TEST_P(RandomKeys, LeaveTheBooksConsistent) {
  Tally tally;
  Snapshot before{company_};
  for (int errand = Setting("CHECKBOOK_RANDOM_ERRANDS", 120); errand > 0 && !HasFailure();
       --errand) {
    SCOPED_TRACE(FormatNumber(errand) + " errands before the end");
    RunErrand();
    // Checked after each errand, so a failure points to the errand that caused it.
    ExpectConsistentBooks(company_, journal_);
    Snapshot after{company_};
    CountItems(before, after, tally);
    CheckAndCountCloses(before, after, tally);
    // The new state is the starting point of the next errand, so the files need one snapshot per
    // errand.
    before = std::move(after);
  }

  // Otherwise the errands have gone astray, and the test proves little.
  std::cout << keys_pressed_ << " keys";
  for (const auto& [what, count] : {std::pair{"stored", tally.stored},
                                    {"changed", tally.changed},
                                    {"deleted", tally.deleted},
                                    {"posted", tally.posted},
                                    {"taken in", tally.taken_in},
                                    {"closes", tally.closes}}) {
    std::cout << ", " << count << ' ' << what;
    // A round cut short through the environment can fail here merely because some kind of errand
    // never came up.
    EXPECT_GT(count, 0) << what;
  }
  std::cout << '\n';
  // Expected of all seeds, also of those without a general ledger.
  EXPECT_THAT(company_.Images("CB2GL"), testing::Not(testing::IsEmpty()));
}

// Range leaves out its end, so 4 gives seeds 0 to 3. A larger setting keeps these and adds to
// them.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys,
                         testing::Range(0, Setting("CHECKBOOK_RANDOM_SEEDS", 4)));

}  // namespace
}  // namespace checkbook
