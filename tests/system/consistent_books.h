#pragma once

#include "support/test_company.h"

namespace checkbook {

// Whether the journal has been purged, so that CB2GL may hold more than the lines on file.
enum class Journal { Whole, Purged };

// What holds of a company's files between any two operations, whoever did what.
void ExpectConsistentBooks(const TestCompany& company, Journal journal = Journal::Whole);

}  // namespace checkbook
