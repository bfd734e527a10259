#pragma once

#include <cstdint>
#include <string_view>

#include "frame/hand_over_block.h"
#include "runtime/runtime.h"

namespace checkbook {

inline constexpr int LastWorkRow = 24;  // also the upper of the two status rows
inline constexpr int StatusRow = 25;

inline constexpr Tone BeepTone{800, 45};
inline constexpr Tone NoticeTone{1000, 5};

enum class YesNoAnswer : std::uint8_t { Yes, No, Escape };

// The screen, message and key routines of every program. The colours chosen last stay in force.
class Console {
 public:
  Console(Runtime& runtime, const HandOverBlock& block) : runtime_{runtime}, block_{block} {}

  // Until the start-up calls this, everything is grey on black and no company is named.
  void TakeSettings() { settings_ = &block_.SystemSettings; }
  std::string_view CompanyCode() const;

  Colours ColoursOf(ColourSet set) const;
  void SetColours(Colours colours) { runtime_.screen.SetColours(colours); }
  void SetNormalColours() { SetColours(ColoursOf(NormalColours)); }
  void SetMessageColours() { SetColours(ColoursOf(MessageColours)); }
  void SetHighlightColours() { SetColours(ColoursOf(HighlightColours)); }
  void SetDataColours() { SetColours(ColoursOf(DataColours)); }
  void SetEmphasisColours() { SetColours(ColoursOf(EmphasisColours)); }

  void Print(std::string_view text) { runtime_.screen.Print(text); }
  void PrintAt(int row, int column, std::string_view text);

  // Blanks columns 1 to 79 in the colours in force, and puts the cursor at the start of the row.
  void BlankLine(int row);

  void ClearScreen();

  // A cleared screen with the standard frame and the block's ScreenTitle; the cursor is on row 3.
  void ShowNewScreen();

  // Leaves the message colours in force and the cursor on the status row.
  void ClearStatusLines();

  // Centres the text on the row, in the colours in force.
  void ShowMessage(int row, std::string_view text);
  void ShowStatusMessage(std::string_view text);

  // Only a key pressed after the message is shown counts. Returns KeyEnter or KeyEsc.
  Key ShowMessageAndWait(std::string_view text);

  // Asks on one row, and erases the question again. A question has at most 63 characters.
  YesNoAnswer ConfirmYesNo(int row, std::string_view question);

  // Shows the blinking block where an answer is due, then sets the normal colours.
  void ShowAnswerBlock(int row, int column);

  // Drops type-ahead, then waits for Y, N or Esc and passes over every other key in silence.
  YesNoAnswer WaitForYesNo();

  Key WaitForKey() { return runtime_.keyboard.AwaitKey(); }
  Key WaitForEnterOrEsc();
  void FlushKeys();

  void Sound(Tone tone) { runtime_.screen.Sound(tone); }
  void Beep() { Sound(BeepTone); }

 private:
  Runtime& runtime_;
  const HandOverBlock& block_;
  const SystemRecord* settings_ = nullptr;
};

}  // namespace checkbook
