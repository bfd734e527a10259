/*
 * Sets out the entry grid for beginning items: 11 rows of 7 fields, matching the seven columns
 * numbered from 1, and the screen rows it uses.
 */
#pragma once

#include <cstdint>

#include "engine/field_grid.h"
#include "engine/form.h"

namespace checkbook {

enum ItemColumn : std::uint8_t {
  ColumnMonth = 1,
  ColumnDay,
  ColumnYear,
  ColumnCheckNumber,
  ColumnCheckAmount,
  ColumnDepositNumber,
  ColumnDepositAmount,
};

inline constexpr GridShape ItemGridShape{.first_field = 1, .columns = 7, .rows = 11};
inline constexpr int ItemGridTopRow = 7;  // on the screen
inline constexpr int ItemMessageRow = 23;

ScreenForm ItemGridForm();

}  // namespace checkbook
