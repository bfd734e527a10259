#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "frame/program.h"
#include "suite/screen/text_screen.h"
#include "support/baton.h"
#include "support/test_company.h"

namespace checkbook {

// A bookkeeper's place of work, in-process. The program runs until it wants a key that has not
// been typed, or ends; then the test has the floor, looks at the screen and the files, and types
// on. A program that still waits when its station is destroyed ends as if the terminal were gone.
class Station final : TextScreen, Keyboard, Clock, Launcher {
 public:
  using Entry = std::function<ProgramEnd(Runtime&, HandOverBlock&)>;

  explicit Station(const TestCompany& company, int number = 1);
  ~Station() override;

  // As BANKPIK would, the account that has this position now. Positions are given out in the
  // order in which accounts were added.
  void SelectAccount(int position = 1, std::string_view mode = "X");

  // Runs one program. Start(RunProgram<MyProgram>) suits a program made for the test.
  void Start(std::string_view program);
  void Start(Entry program);

  // Runs the program and those that it hands over to, until one starts the menu.
  void StartChain(std::string_view program);

  // The keys (see support/keys.h) arrive one by one, each when the program waits for it.
  void Type(std::string_view script);
  void Press(Key key);

  // These keys are there without a wait, once the program has looked for one `after_polls` times.
  void TypeAhead(std::string_view script, int after_polls = 0);

  bool IsWaiting() const { return waiting_; }
  const ProgramEnd& End() const { return end_; }

  // The program started last; "(waiting)" while one still runs.
  std::string Next() const { return waiting_ ? "(waiting)" : end_.next_program; }

  // Every program that was handed over to, since the last start.
  const std::vector<std::string>& HandOvers() const { return hand_overs_; }

  // UTF-8, without trailing blanks.
  std::string Row(int row) const;
  std::string TextAt(int row, int column, int width) const;
  std::string Text() const;
  Colours ColoursAt(int row, int column) const;
  using TextScreen::Cursor;

  // How many sounds there were since the last call.
  int TakeBeeps() { return std::exchange(beeps_, 0); }

  std::string ReportFile() const;

  HandOverBlock block;
  LocalTime now{1988, 3, 31, 9, 30};
  std::set<std::string, std::less<>> missing_programs;

  // Sees every record operation first. To answer in the record manager's place it sets FileStatus
  // or FileErrorNumber, and returns true.
  std::function<bool(FileRequest&)> intercept;

 private:
  struct TerminalGone {};

  void Sound(Tone) override { ++beeps_; }
  std::optional<Key> PollKey() override;
  Key AwaitKey() override;
  std::optional<Key> AwaitKeyFor(std::chrono::milliseconds) override;
  LocalTime Now() const override { return now; }
  bool CanStart(std::string_view program) const override;

  void Launch(Entry program, bool follow_hand_overs);
  void RunOne(const Entry& program);
  void Resume();
  void HangUp();

  std::thread thread_;
  Baton baton_;
  std::optional<Key> typed_;
  std::deque<Key> typed_ahead_;
  int polls_to_go_ = 0;
  bool waiting_ = false;
  int beeps_ = 0;
  ProgramEnd end_;
  std::vector<std::string> hand_overs_;
  std::exception_ptr crash_;
};

}  // namespace checkbook
