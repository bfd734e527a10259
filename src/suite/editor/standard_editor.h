/*
 * Carries out the editor's work for one screen and keyboard; only LineEditor uses them, while the
 * other methods work on their arguments alone and keep nothing between calls.
 */
#pragma once

#include "runtime/editor.h"

namespace checkbook {

class StandardEditor final : public Editor {
 public:
  StandardEditor(Screen& screen, Keyboard& keyboard, Colours highlight)
      : screen_{screen}, keyboard_{keyboard}, highlight_{highlight} {}

  EditResult LineEditor(const EditRequest& request) override;
  // Both checks return the value in its stored form, or nothing if it is refused.
  std::optional<std::string> CheckEntry(const EntryFormat& format,
                                        std::string_view entry) const override;
  std::optional<std::string> CheckDatePart(const FieldTable& fields, int field,
                                           std::string_view entry) const override;
  int NextFieldIndex(const FieldTable& fields, int field, FieldExit exit) const override;
  void SetDateOrder(std::span<FieldSpec> specs) const override;
  std::string PrepareAllowedValues(std::string_view allowed, int length) const override;

 private:
  // Screen and keyboard are borrowed, and must outlive the editor.
  Screen& screen_;
  Keyboard& keyboard_;
  Colours highlight_;
};

}  // namespace checkbook
