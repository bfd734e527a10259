#pragma once

#include <utility>

#include "runtime/keyboard.h"

namespace checkbook {

// Lets a search look for Esc without swallowing a key that was typed ahead for the menu after it.
class LookAheadKeyboard final : public Keyboard {
 public:
  explicit LookAheadKeyboard(Keyboard& keyboard) : keyboard_{keyboard} {}

  // Takes the next key if it is waiting and is that one. Never sleeps.
  bool TakeIfNext(Key wanted) {
    next_ = PollKey();
    return next_ == wanted && Take();
  }

  std::optional<Key> PollKey() override { return next_ ? Take() : keyboard_.PollKey(); }
  Key AwaitKey() override { return next_ ? *Take() : keyboard_.AwaitKey(); }
  std::optional<Key> AwaitKeyFor(std::chrono::milliseconds patience) override {
    return next_ ? Take() : keyboard_.AwaitKeyFor(patience);
  }

 private:
  std::optional<Key> Take() { return std::exchange(next_, std::nullopt); }

  Keyboard& keyboard_;
  std::optional<Key> next_;
};

}  // namespace checkbook
