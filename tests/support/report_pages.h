#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/records.h"
#include "support/station.h"

namespace checkbook {

// The lines of a page, without their trailing blanks.
using Page = std::vector<std::string>;

std::vector<Page> PagesOf(std::string_view report);

// The page, or some of its lines, as one text. Lines count from 1.
std::string TextOf(const Page& page, std::size_t first = 1, std::size_t last = std::string::npos);

// ReportParameters for a report on one account: its heading, and what KVOROPTS puts behind that.
std::string AccountParameters(std::string_view options, const AccountFacts& account = {});

// Runs a report whose parameters send it to the screen, and returns the pages of the report file.
std::vector<Page> RunReport(Station& station, std::string_view program,
                            std::string_view parameters);

// `count` items like this one, numbered from 0000001.
std::vector<CheckbookMasterRecord> NumberedItems(int count, const ItemFacts& facts = {});

// Presses the keys while the next report prints, once it has examined that many records.
void TypeWhilePrinting(Station& station, std::string_view script, int after_records);

}  // namespace checkbook
