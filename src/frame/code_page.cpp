/*
 * Translates between code page 437 and UTF-8, one character at a time, with Unicode glyphs as the
 * middle step. Two tables, indexed by character code, serve both directions: GlyphOf looks up by
 * index and CharacterFor searches for the index. Going out always succeeds, while coming in gives
 * up the whole text at the first sequence that does not fit.
 */
#include "frame/code_page.h"

#include <cstdint>

namespace checkbook {
namespace {

constexpr std::u32string_view ControlGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t DeleteGlyph = U'⌂';
constexpr std::u32string_view UpperGlyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// GlyphOf indexes the tables without a further check, so their sizes must be exact.
static_assert(ControlGlyphs.size() == 32 && UpperGlyphs.size() == 128);

constexpr char Delete = 127;

// Every glyph of the code page lies below U+10000, so three bytes are enough.
void AppendUtf8(std::string& utf8, char32_t glyph) {
  const auto append = [&utf8](char32_t byte) { utf8 += static_cast<char>(byte); };
  if (glyph < 0x80) return append(glyph);
  // U+00E9 takes two bytes: 0xC0 | 3 is C3, and 0x80 | 0x29 is A9.
  if (glyph < 0x800) {
    append(0xC0 | glyph >> 6);
  } else {
    append(0xE0 | glyph >> 12);
    append(0x80 | (glyph >> 6 & 0x3F));
  }
  append(0x80 | (glyph & 0x3F));
}

// Takes one sequence of up to three bytes off the front of a text that is not empty.
std::optional<char32_t> TakeGlyph(std::string_view& utf8) {
  const auto lead = static_cast<std::uint8_t>(utf8.front());
  utf8.remove_prefix(1);
  if (lead < 0x80) return lead;
  // Refuses stray continuation bytes, two-byte leads that could only encode ASCII, and sequences
  // of four bytes.
  if (lead < 0xC2 || lead > 0xEF) return std::nullopt;

  const bool three_bytes = lead >= 0xE0;
  char32_t glyph = lead & (three_bytes ? 0x0FU : 0x1FU);
  for (int missing = three_bytes ? 2 : 1; missing > 0; --missing) {
    if (utf8.empty() || (utf8.front() & 0xC0) != 0x80) return std::nullopt;
    glyph = glyph << 6 | static_cast<char32_t>(utf8.front() & 0x3F);
    utf8.remove_prefix(1);
  }
  // An overlong form is refused: E0 80 AF would otherwise pass as 2F, a slash.
  if (three_bytes && glyph < 0x800) return std::nullopt;
  return glyph;
}

}  // namespace

char32_t GlyphOf(char character) {
  const auto code = static_cast<std::uint8_t>(character);
  if (code < ControlGlyphs.size()) return ControlGlyphs[code];
  if (code > Delete) return UpperGlyphs[code - 128U];
  return code == Delete ? DeleteGlyph : code;
}

std::optional<char> CharacterFor(char32_t glyph) {
  // Tested first, so that a space gives code 32 and not code 0, whose picture is also a space.
  // Code 0 therefore does not survive the way out and back.
  if (glyph >= ' ' && glyph < Delete) return static_cast<char>(glyph);
  if (glyph == DeleteGlyph) return Delete;
  if (const auto at = UpperGlyphs.find(glyph); at != std::u32string_view::npos) {
    // The glyph é stands at index 2, which gives code 130.
    return static_cast<char>(128 + at);
  }
  if (const auto at = ControlGlyphs.find(glyph); at != std::u32string_view::npos) {
    return static_cast<char>(at);
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char character : text) AppendUtf8(utf8, GlyphOf(character));
  return utf8;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::optional<char32_t> glyph = TakeGlyph(utf8);
    const std::optional<char> character = glyph ? CharacterFor(*glyph) : std::nullopt;
    if (!character) return std::nullopt;
    text += *character;
  }
  return text;
}

// Throws std::bad_optional_access when the text cannot be converted.
std::string Glyphs(std::string_view utf8) { return FromUtf8(utf8).value(); }

std::string RuleOf(std::string_view glyph, int width) {
  // Takes the first character alone; the glyph must not be empty, nor the width negative.
  return std::string(static_cast<std::size_t>(width), Glyphs(glyph).front());
}

}  // namespace checkbook
