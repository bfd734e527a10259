#pragma once

#include "frame/console.h"

// What FINALIZE says when an account does not reconcile, each on a screen of its own.

namespace checkbook {

// Both ask whether the reports are wanted all the same, and return true for yes.
bool OfferReportsOnBeginningItems(Console& console);
bool OfferReportsOnClearedItems(Console& console);

// Names the reports to look into, and waits for a key.
void ShowNotReconciledNotice(Console& console, bool initial_mode);

}  // namespace checkbook
