#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace checkbook {

// A view onto some characters of a record, which reads like a std::string_view. Assigning to it,
// also from another Field, writes those characters: filled with blanks on the right, or cut.
// `auto old = record.Amount()` is therefore no copy; `record.Amount().Text()` is.
class Field {
 public:
  explicit Field(std::span<char> bytes) : bytes_{bytes} {}
  Field(const Field&) = default;
  ~Field() = default;

  Field& operator=(std::string_view text) {
    const std::size_t count = std::min(text.size(), bytes_.size());
    std::char_traits<char>::move(bytes_.data(), text.data(), count);
    std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(count), bytes_.end(), ' ');
    return *this;
  }
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): the move above allows any overlap
  Field& operator=(const Field& other) { return *this = other.View(); }

  std::string_view View() const { return {bytes_.data(), bytes_.size()}; }
  operator std::string_view() const { return View(); }  // NOLINT(google-explicit-constructor)
  std::string Text() const { return std::string{View()}; }
  std::span<char> Bytes() const { return bytes_; }
  int Width() const { return static_cast<int>(bytes_.size()); }

  // `width` characters from `position`, which counts from 1 within this field.
  Field Part(std::size_t position, std::size_t width) const {
    return Field{bytes_.subspan(position - 1, width)};
  }

  friend bool operator==(Field a, std::string_view b) { return a.View() == b; }
  friend bool operator==(Field a, Field b) { return a.View() == b.View(); }
  friend auto operator<=>(Field a, std::string_view b) { return a.View() <=> b; }
  friend auto operator<=>(Field a, Field b) { return a.View() <=> b.View(); }

 private:
  std::span<char> bytes_;
};

// A record of `Size` characters, blank at first. It is a value: copy it to keep it.
template <std::size_t Size>
class FixedRecord {
 public:
  static constexpr std::size_t RecordLength = Size;

  FixedRecord() { bytes_.fill(' '); }

  Field Image() { return Field{bytes_}; }
  std::string_view Image() const { return {bytes_.data(), Size}; }
  std::span<char> Bytes() { return bytes_; }

  bool operator==(const FixedRecord&) const = default;

 private:
  std::array<char, Size> bytes_;
};

// One line of a record's layout: the field's name, its position from 1, and its width.
#define RECORD_FIELD(name, position, width)                                     \
  static_assert((position) >= 1 && (position) + (width)-1 <= RecordLength);     \
  std::string_view name() const { return Image().substr((position)-1, width); } \
  Field name() { return Image().Part(position, width); }                        \
  static_assert(true)

}  // namespace checkbook
