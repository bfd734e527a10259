/*
 * Times a month of work on one company by driving the real programs from outside. Month owns the
 * books and collects the figures; Measure runs the steps in a fixed order, because later ones work
 * on what earlier ones stored. An interactive step starts a program, types keys, waits for a text
 * that marks the end of the work, and lets the program exit before noting its figures, since
 * memory and processor time are known only then.
 */
#include "figures.h"

#include <algorithm>
#include <thread>

#include "books.h"
#include "reports/report_parameters.h"
#include "support/records.h"

namespace checkbook {
namespace {

constexpr std::string_view Menu = "Press a letter";

// Of several tries at something so short that one hiccup of the machine would decide it.
template <typename Try>
Milliseconds Median(Try one_try) {
  // An odd number of tries leaves one in the middle: after sorting, 9 / 2 picks index 4, with four
  // on either side.
  std::vector<Milliseconds> times(9);
  for (Milliseconds& time : times) time = one_try();
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Each step leaves the books as the next needs them.
class Month {
 public:
  Month(const std::string& folder, int entries) : books_{folder, entries}, entries_{entries} {}

  std::vector<Figure> Measure() {
    Idle();
    MoveAbout();
    Enter();
    PrintJournal("journal that copies 3n lines for a purge");
    Post();
    PrintRegister();
    PrintJournal("journal of 3n lines");
    Mark();
    Close();
    // This goes last, since it loads over the checks and distribution lines that the other steps
    // use.
    LoadAndDump();
    return figures_;
  }

 private:
  TimedCommand Start(const std::string& program, std::vector<std::string> options = {}) const {
    // The fixed words go in front: {"--run", "10"} becomes start, company, program, --run, 10.
    options.insert(options.begin(), {"start", books_.Company(), program});
    return TimedCommand{options};
  }

  static std::string Heading() { return ReportAccountHeading(BankAccount(), AccountHeadingWidth); }

  // The command has ended.
  void Note(const Target& target, Milliseconds time, const TimedCommand& command) {
    figures_.push_back({target, time, command.PeakMebibytes()});
  }

  void NoteWholeRun(const Target& target, TimedCommand&& command) {
    const Milliseconds time = command.UntilExit();
    Note(target, time, command);
  }

  // Start-up counts too, so the figure errs on the high side.
  void Idle() {
    TimedCommand menu = Start("MENU");
    menu.UntilShown(Menu);
    std::this_thread::sleep_for(std::chrono::seconds{4});
    menu.Type("<Esc>").UntilExit();
    // What is noted is processor time, not elapsed time, so the sleep itself adds nothing.
    Note({"processor time in 4 s at the menu", 40}, menu.ProcessorTime(), menu);
  }

  void MoveAbout() {
    TimedCommand menu = Start("MENU");
    const auto visit = [&](std::string_view letter, std::string_view shown) {
      // The wait for the menu comes before the letter, and typing restarts the clock. The way back
      // after <Esc> thus falls outside the measured time.
      return Median([&] {
        menu.UntilShown(Menu);
        const Milliseconds time = menu.Type(letter).UntilShown(shown);
        menu.Type("<Esc>");
        return time;
      });
    };
    const Milliseconds hand_over = visit("t", "<F9> accepts");
    // Accounts count up from 1000.00, so this is the twelfth, and the list must have been drawn
    // that far.
    const Milliseconds list = visit("s", "1011.00");
    menu.UntilShown(Menu);
    menu.Type("<Esc>").UntilExit();
    Note({"hand-over", 30}, hand_over, menu);
    Note({"list of 250 accounts", 100}, list, menu);
  }

  void Enter() {
    TimedCommand entry = Start("DWENTRY", {"--account", "1002.00"});
    // Every try opens an entry and leaves it again, so the next one finds the same screen.
    const Milliseconds escape = Median([&] {
      entry.UntilShown("<F1>=Add");
      entry.Type("<F1>").UntilGone("<F1>=Add");
      return entry.Type("<Esc>").UntilShown("<F1>=Add");
    });
    // One <F1> serves all nine tries: after <F9> the next try types straight into a new entry.
    entry.Type("<F1>");
    Milliseconds key{};
    const Milliseconds store = Median([&] {
      entry
          .Type(
              "d<Enter*2>n<Enter*3>3<Enter>15<Enter>88<Enter*4>5<Enter>Sale<Enter*2>"
              "4000<Enter*2>5<Enter>Till")
          .UntilShown("Till");
      // The single letter turns "Till" into "Tills", so the wait times the echo of one key. The
      // slowest of the nine is kept, not the median.
      key = std::max(key, entry.Type("s").UntilShown("Tills"));
      return entry.Type("<F9>").UntilGone("Tills");
    });
    entry.Type("<Esc><Esc>").UntilExit();
    Note({"a key, at its slowest", 10}, key, entry);
    Note({"Esc", 50}, escape, entry);
    Note({"storing an entry", 50}, store, entry);
  }

  void Post() {
    NoteWholeRun(
        {"posting n entries of 3 lines", 1500, 30},
        Start("DWLEDGR", {"--run", "10", "--account", "1000.00", "--parameters", Heading()}));

    // This program asks before it posts, so only the stretch from <Enter> to its closing message
    // counts, unlike the whole run above.
    TimedCommand transfers = Start("XFERSIN", {"--run", "10"});
    transfers.UntilShown("to post AR and AP");
    const Milliseconds time = transfers.Type("<Enter>").UntilShown("Posting is complete.");
    transfers.Type("<Enter>").UntilExit();
    Note({"taking in n post records", 1000, 30}, time, transfers);
  }

  void PrintRegister() {
    NoteWholeRun({"register of n items", 200, 20},
                 Start("REGISTR", {"--parameters", Heading() + "      P"}));
  }

  void PrintJournal(const std::string& name) {
    TimedCommand journal = Start("GLTRAIL", {"--parameters", "0388P"});
    // No key comes before the wait, so the time includes the start of the program.
    const Milliseconds time = journal.UntilShown("to purge the file");
    journal.Type("<Esc>").UntilExit();
    Note({name, 600, 20}, time, journal);
  }

  void Mark() {
    const std::string statement =
        Join(Heading(), "033188", books_.EndingBalance().RightJustified());
    TimedCommand clearing = Start("CLEARING", {"--parameters", statement});
    // Deposits are numbered from index + 1, so this is the eleventh.
    const Milliseconds list = clearing.UntilShown("0000011");
    std::int64_t cleared_cents = 0;
    const Milliseconds mark = Median([&] {
      // The expected text grows by one item's amount with each try, so what the previous mark left
      // on the screen cannot satisfy the wait. Item() must have the same amount as the deposits in
      // the books.
      cleared_cents += SignedAmount(Item()).Cents();
      return clearing.Type("+").UntilShown(Money::FromCents(-cleared_cents).Text() + ' ');
    });
    // The blank in front matters: "100.00" contains "0.00" but not " 0.00". The difference can
    // reach zero because the statement's balance counts every deposit.
    const Milliseconds all = clearing.Type("<Ins>").UntilShown(" 0.00");
    clearing.Type("<Esc>").UntilShown("Do you want to save");
    const Milliseconds save = clearing.Type("y").UntilExit();
    Note({"list of n items to clear", 500, 30}, list, clearing);
    Note({"a mark", 10, 30}, mark, clearing);
    Note({"marking all", 1000, 30}, all, clearing);
    Note({"saving the marks", 1000, 30}, save, clearing);
  }

  void Close() {
    TimedCommand close = Start("FINALIZE", {"--account", "1000.00"});
    close.UntilShown("Statement date");
    close.Type("033188<Enter>").UntilShown("after today");
    close.Type(Join("y", books_.EndingBalance().Text(), "<Enter>P<Enter>"));
    close.UntilShown("0000011");
    close.Type("<F9>").UntilShown("Press <Enter> to reconcile");
    // Typing restarts the clock, so the prompts answered above do not count.
    const Milliseconds time = close.Type("<Enter>").UntilExit();
    Note({"closing n items", 1000, 30}, time, close);
  }

  void LoadAndDump() {
    NoteWholeRun(
        {"loading 5n post records", 2000},
        TimedCommand{{"load", books_.Company(), "CBPOST"}, books_.ChecksToLoad(5 * entries_)});
    // The largest company asks for 400,000 lines here, well below the 9,000,000 at which Shuffled
    // would repeat an entry number.
    NoteWholeRun({"loading 5n lines in no order", 2000},
                 TimedCommand{{"load", books_.Company(), "CBGLDET", "--replace"},
                              books_.LinesToLoad(5 * entries_)});
    // The output goes to /dev/null, so that drawing it on the terminal is not timed. The file must
    // still hold the 5n lines just loaded.
    NoteWholeRun({"walking 5n records (dump)", 333},
                 TimedCommand{{"dump", books_.Company(), "CBGLDET"}, "", "/dev/null"});
  }

  BenchBooks books_;
  int entries_;
  std::vector<Figure> figures_;
};

}  // namespace

std::vector<Figure> MeasureAll(const std::string& folder, int entries) {
  // The temporary Month lives until the result has been copied out; then its books are removed
  // from the disk.
  return Month{folder, entries}.Measure();
}

}  // namespace checkbook
