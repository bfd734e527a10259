#include "suite/terminal/terminal.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "suite/system/signals.h"
#include "suite/terminal/key_reader.h"

namespace checkbook {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds FrameTime{34};

// PollKey asks the system no more often than this. Each time it takes all that has arrived, so the
// only keys that it can miss are those of this last instant.
constexpr milliseconds PollInterval{1};

Descriptor WatchResizes() {
  const sigset_t signals = SignalSet({SIGWINCH});
  return Descriptor{signalfd(-1, &signals, SFD_CLOEXEC)};
}

}  // namespace

Terminal::Terminal(const TerminalState& found)
    : resizes_{WatchResizes()}, keys_{found.typed_ahead}, display_{found} {
  PrepareKeyReading();
  TextScreen::RestoreTextScreen(found.view.image);
  TextScreen::Locate(found.view.cursor);
  TextScreen::ShowCursor(found.view.cursor_visible);
  TextScreen::SetColours(found.colours);
  sender_ = std::thread{[this] { SendChangesInTime(); }};
}

Terminal::~Terminal() {
  {
    const Lock lock{mutex_};
    closing_ = true;
  }
  wake_sender_.notify_one();
  sender_.join();
}

// ncurses holds no key back between two calls of Listen, and later ones wait in the terminal.
TerminalState Terminal::Leave() {
  SendChanges(Lock{mutex_});
  return {.view = View(), .shown = true, .colours = CurrentColours(), .typed_ahead = keys_};
}

void Terminal::Locate(Position position) {
  const Lock lock = BeginChange();
  TextScreen::Locate(position);
}

void Terminal::ShowCursor(bool visible) {
  const Lock lock = BeginChange();
  TextScreen::ShowCursor(visible);
}

void Terminal::Print(std::string_view text) {
  const Lock lock = BeginChange();
  TextScreen::Print(text);
}

void Terminal::Clear() {
  const Lock lock = BeginChange();
  TextScreen::Clear();
}

void Terminal::RestoreTextScreen(const ScreenImage& image) {
  const Lock lock = BeginChange();
  TextScreen::RestoreTextScreen(image);
}

void Terminal::Sound(Tone /*tone*/) {
  const Lock lock{mutex_};
  display_.RingBell();
}

std::optional<Key> Terminal::PollKey() {
  if (keys_.empty() && steady_clock::now() - listened_ >= PollInterval) Listen({});
  return TakeKey();
}

Key Terminal::AwaitKey() {
  for (;;) {
    if (const std::optional<Key> key = AwaitKeyFor(std::chrono::hours{1})) return *key;
  }
}

std::optional<Key> Terminal::AwaitKeyFor(milliseconds patience) {
  const auto deadline = steady_clock::now() + patience;
  while (keys_.empty() && patience > milliseconds::zero()) {
    SendChanges(Lock{mutex_});
    Listen(patience);
    patience = std::chrono::ceil<milliseconds>(deadline - steady_clock::now());
  }
  return TakeKey();
}

Terminal::Lock Terminal::BeginChange() {
  Lock lock{mutex_};
  if (!std::exchange(unsent_, true)) wake_sender_.notify_one();
  return lock;
}

void Terminal::SendChanges(const Lock& /*held*/) {
  if (!std::exchange(unsent_, false)) return;
  display_.Show(View());
  wake_sender_.notify_one();
}

// A change that a wait has sent meanwhile does not count, so the next one gets its full time to be
// completed, and no half-drawn screen is seen.
void Terminal::SendChangesInTime() {
  Lock lock{mutex_};
  while (!closing_) {
    wake_sender_.wait(lock, [this] { return unsent_ || closing_; });
    const auto settled = [this] { return !unsent_ || closing_; };
    if (!wake_sender_.wait_for(lock, FrameTime, settled)) SendChanges(lock);
  }
}

// Sleeps until something arrives from the terminal, and takes all of it.
void Terminal::Listen(milliseconds patience) {
  std::array<pollfd, 2> sources = {{{STDIN_FILENO, POLLIN}, {resizes_.Number(), POLLIN}}};
  const int ready = poll(sources.data(), sources.size(), static_cast<int>(patience.count()));
  listened_ = steady_clock::now();
  if (ready <= 0) return;
  const auto& [input, resize] = sources;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) std::_Exit(EXIT_FAILURE);

  const Lock lock{mutex_};
  signalfd_siginfo signal{};
  if (resize.revents != 0 && read(resizes_.Number(), &signal, sizeof signal) > 0) {
    display_.Resize();
    display_.Show(View());
  }
  ReadArrivedKeys(keys_);
  if (!display_.Fits()) std::erase_if(keys_, [](Key key) { return key != KeyEsc; });
}

std::optional<Key> Terminal::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace checkbook
