#pragma once

#include <optional>
#include <string>
#include <string_view>

// Records and the screen hold code page 437; the world outside, and this source, speak UTF-8.

namespace checkbook {

// The picture of a character. Control codes have pictures too, so the result is always printable.
char32_t GlyphOf(char character);

// The character with that picture, if the code page has one.
std::optional<char> CharacterFor(char32_t glyph);

std::string ToUtf8(std::string_view text);

// Nothing for malformed UTF-8, a control character, or a glyph that the code page lacks.
std::optional<std::string> FromUtf8(std::string_view utf8);

// For literals that draw, such as Glyphs("┌──┐"). The code page must have every glyph.
std::string Glyphs(std::string_view utf8);

// One such glyph, `width` times.
std::string RuleOf(std::string_view glyph, int width);

}  // namespace checkbook
