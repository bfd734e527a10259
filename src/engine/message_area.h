#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/console.h"
#include "frame/text.h"

namespace checkbook {

// What a check has against an entry: nothing, or the message to show, which may be empty.
using Refusal = std::optional<std::string>;

// The place on a form where its program says why a field was refused, or what it is busy with.
class MessageArea {
 public:
  MessageArea(Console& console, Position start, int width)
      : console_{console}, start_{start}, width_{width} {}

  // Replaces the message before it. A longer text is cut.
  void ShowFieldMessage(std::string_view text) const {
    console_.SetNormalColours();
    console_.PrintAt(start_.row, start_.column, Fit(text, width_));
  }

  void Clear() const { ShowFieldMessage(""); }

  // A running count, behind the message.
  void ShowCount(int column, int count) const {
    console_.PrintAt(start_.row, column, FormatNumber(count));
  }

 protected:
  Console& console_;

 private:
  Position start_;
  int width_;
};

}  // namespace checkbook
