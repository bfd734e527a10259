#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/program_run.h"
#include "frame/record.h"
#include "runtime/editor.h"
#include "runtime/field_spec.h"

namespace checkbook {

// A program's screen definition.
struct ScreenForm {
  std::string title;
  std::vector<std::vector<std::string>> pages;  // label lines in UTF-8, for rows 3 to 24
  std::vector<FieldSpec> fields;
};

// The form at run time: each field's specification and value. Fields count from 1.
class Form : public Interface {
 public:
  Form(ProgramRun& run, ScreenForm definition);

  // Fills the specifications from the definition, over whatever a hook has put there before. The
  // values stay as they are.
  void LoadScreenForm();

  const ScreenForm& Definition() const { return definition_; }
  int FieldCount() const { return static_cast<int>(specs_.size()); }
  int LastPageIndex() const;

  // Hooks may change types, defaults and limits at any time.
  FieldSpec& Spec(int field) { return specs_.at(Index(field)); }
  const FieldSpec& Spec(int field) const { return specs_.at(Index(field)); }

  // The form holds a field's value itself, blank at first, until it is laid over part of a record.
  Field FieldValue(int field) const { return Field{values_.at(Index(field))}; }
  void LayOver(int field, Field record_field);

  // What F10 enters: the value at the end of the last completed entry, unless a hook offers
  // another.
  Field DuplicateValue(int field) { return Field{duplicates_.at(Index(field))}; }

  // In the data colours; leaves the normal colours in force.
  void ShowFieldValue(int field) const;

  // Whether dates are typed and shown with the day before the month.
  bool DayFirst() const;

  FieldTable Table() const;

  int CurrentPage = 0;

 private:
  static std::size_t Index(int field) { return static_cast<std::size_t>(field - 1); }
  std::string LoadedDefault(const FieldSpec& spec) const;

  ProgramRun& run_;
  const ScreenForm definition_;
  std::vector<FieldSpec> specs_;
  std::vector<std::string> own_values_;
  std::vector<std::span<char>> values_;
  std::vector<std::string> duplicates_;
};

}  // namespace checkbook
