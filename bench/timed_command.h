#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;

namespace checkbook {

using Milliseconds = std::chrono::duration<double, std::milli>;

// One run of the real `checkbook` command on a pseudo-terminal of 80 by 25. Every wait returns the
// time since the last keys were typed, or since the start, and throws when it waits in vain.
class TimedCommand {
 public:
  // Standard input or output is that file instead of the terminal, when one is named.
  explicit TimedCommand(std::vector<std::string> words, const std::string& input = "",
                        const std::string& output = "");
  TimedCommand(const TimedCommand&) = delete;
  TimedCommand& operator=(const TimedCommand&) = delete;
  ~TimedCommand();

  TimedCommand& Type(std::string_view script);  // see support/keys.h

  Milliseconds UntilShown(std::string_view text) { return Until(text, true); }
  Milliseconds UntilGone(std::string_view text) { return Until(text, false); }
  Milliseconds UntilExit();

  // Of the command and all the programs that it ran; known after the exit.
  double PeakMebibytes() const { return peak_mebibytes_; }
  Milliseconds ProcessorTime() const { return processor_time_; }

 private:
  Milliseconds Until(std::string_view text, bool shown);
  bool ReadOutput();  // false once the terminal is closed
  std::string ScreenText() const;
  Milliseconds Elapsed() const { return std::chrono::steady_clock::now() - since_; }

  VTerm* screen_;
  int terminal_ = -1;
  pid_t process_ = -1;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  double peak_mebibytes_ = 0;
  Milliseconds processor_time_{};
};

}  // namespace checkbook
