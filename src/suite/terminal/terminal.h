#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "suite/screen/text_screen.h"
#include "suite/system/descriptor.h"
#include "suite/terminal/display.h"

namespace checkbook {

// A program's screen and keyboard on the real terminal, which TerminalModes holds.
//
// The screen is sent before every wait for a key. Between waits a thread sends it, a thirtieth of
// a second after it changed: so a note such as "posting" appears even if the program then only
// computes, or waits for a lock.
//
// While the terminal is too small every key but Esc is dropped, so nothing is entered unseen.
class Terminal final : public TextScreen, public Keyboard {
 public:
  // SIGWINCH must be blocked: it is read here, and one that comes during a hand-over must keep.
  explicit Terminal(const TerminalState& found);
  ~Terminal() override;

  // Sends the screen, and returns it with the keys that the program has not used.
  TerminalState Leave();

  void Locate(Position position) override;
  void ShowCursor(bool visible) override;
  void Print(std::string_view text) override;
  void Clear() override;
  void RestoreTextScreen(const ScreenImage& image) override;
  void Sound(Tone tone) override;

  std::optional<Key> PollKey() override;
  Key AwaitKey() override;
  std::optional<Key> AwaitKeyFor(std::chrono::milliseconds patience) override;

 private:
  using Lock = std::unique_lock<std::mutex>;

  Lock BeginChange();
  ScreenView View() const { return {Image(), Cursor(), CursorVisible()}; }
  void SendChanges(const Lock& held);
  void SendChangesInTime();
  void Listen(std::chrono::milliseconds patience);
  std::optional<Key> TakeKey();

  Descriptor resizes_;
  std::deque<Key> keys_;
  std::chrono::steady_clock::time_point listened_;

  std::mutex mutex_;  // guards the members below, the screen's buffer and all of ncurses
  Display display_;
  bool unsent_ = false;
  bool closing_ = false;
  std::condition_variable wake_sender_;
  std::thread sender_;
};

}  // namespace checkbook
