#pragma once

#include <optional>
#include <string>

#include "engine/workbench.h"

namespace checkbook {

// Whether the entry leaves a required field blank. No search criterion is required.
bool IsBlankRequired(const MaintenanceState& state, const FieldSpec& spec);

// The stored form of EntryText for CurrentField, or nothing when the field's rules refuse it.
std::optional<std::string> ValidateField(const Workbench& bench, const FieldSpec& spec);

}  // namespace checkbook
