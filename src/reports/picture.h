#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "frame/decimal.h"

namespace checkbook {

using PictureValue = std::variant<std::string_view, Money, int>;

// Fills the fields of an output picture from left to right, and copies every other character:
//
//   \   \      a text, cut or filled to the width from backslash to backslash; an amount
//              stands there as a record would hold it, right-justified in 12 characters
//   ####       a whole number, right-aligned
//   #,###.##   an amount, right-aligned; a comma among the digits groups them by three
//   ###.##-    the same with the minus, or a blank, behind it
//
// A field that gets no value stays blank. A number too wide for its field is printed whole.
std::string FillPicture(std::string_view picture, std::initializer_list<PictureValue> values);

}  // namespace checkbook
