#pragma once

#include <cstdint>

#include "engine/field_grid.h"
#include "engine/form.h"
#include "files/checkbook_records.h"

namespace checkbook {

// The fields above the distribution window.
enum MiscField : std::uint8_t {
  MiscType = 1,
  MiscNumber,
  MiscCleared,
  MiscPeriodMonth,
  MiscPeriodYear,
  MiscDateMonth,
  MiscDateDay,
  MiscDateYear,
  MiscEffectiveMonth,
  MiscEffectiveDay,
  MiscEffectiveYear,
  MiscAmount,
  MiscDescription,

  // The bank's own line.
  LineOneAccount,
  LineOneDebit,
  LineOneCredit,
  LineOneDescription,
};

enum DistributionColumn : std::uint8_t {
  ColumnAccount = 1,
  ColumnDebit,
  ColumnCredit,
  ColumnDescription,
};

inline constexpr GridShape DistributionShape{.first_field = 18, .columns = 4, .rows = 6};

ScreenForm MiscEntryForm();

// What is typed into the fields up to LineOneAccount is then the record.
void LayFieldsOverMaster(Form& form, CheckbookMasterRecord& entry);

}  // namespace checkbook
