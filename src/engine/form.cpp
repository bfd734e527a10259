/*
 * Holds a form's specifications and values. Values are reached through spans that point at the
 * form's own blank strings until LayOver redirects them into a record, so reading and writing a
 * field then works on the record itself. LoadScreenForm rebuilds the specifications and leaves
 * those spans alone.
 */
#include "engine/form.h"

#include <algorithm>
#include <utility>

#include "frame/text.h"

namespace checkbook {

Form::Form(ProgramRun& run, ScreenForm definition)
    : run_{run}, definition_{std::move(definition)}, specs_{definition_.fields} {
  for (const FieldSpec& spec : specs_) own_values_.push_back(Blanks(spec.FieldLength));
  // The spans are taken after the last push_back, since a growing vector would move the strings
  // and leave them dangling.
  values_.assign(own_values_.begin(), own_values_.end());
  duplicates_ = own_values_;
}

void Form::LoadScreenForm() {
  const Editor& editor = run_.runtime.editor;
  run_.block.ScreenTitle = definition_.title;
  specs_ = definition_.fields;
  for (FieldSpec& spec : specs_) {
    spec.FieldDefault = LoadedDefault(spec);
    spec.FieldAllowed = editor.PrepareAllowedValues(spec.FieldAllowed, spec.FieldLength);
  }
  if (DayFirst()) editor.SetDateOrder(specs_);
}

std::string Form::LoadedDefault(const FieldSpec& spec) const {
  if (spec.FieldDefault.empty()) return Blanks(spec.FieldLength);
  if (spec.FieldDefault != "??") return spec.FieldDefault;
  switch (spec.FieldType) {
    case FieldTypeYear: return run_.Today.substr(0, 2);
    case FieldTypeMonth: return run_.Today.substr(2, 2);
    case FieldTypeDay: return run_.Today.substr(4, 2);
    default: return spec.FieldDefault;
  }
}

int Form::LastPageIndex() const {
  return std::max(static_cast<int>(definition_.pages.size()) - 1, 0);
}

void Form::LayOver(int field, Field record_field) {
  // Nothing is copied, so the record's buffer must outlive this binding.
  values_.at(Index(field)) = record_field.Bytes();
}

void Form::ShowFieldValue(int field) const {
  const FieldSpec& spec = Spec(field);
  if (spec.FieldRow == 0) return;
  Console& console = run_.console;
  console.SetDataColours();
  console.PrintAt(spec.FieldRow, spec.FieldColumn,
                  spec.IsConcealed() ? Blanks(spec.FieldLength) : FieldValue(field).Text());
  console.SetNormalColours();
}

bool Form::DayFirst() const {
  return run_.block.SystemSettings.Get(SystemRecord::DateOrderFlag) == 0;
}

FieldTable Form::Table() const {
  FieldTable table{.specs = specs_, .day_first = DayFirst()};
  for (const std::span<char> value : values_) table.values.push_back(Field{value});
  return table;
}

}  // namespace checkbook
