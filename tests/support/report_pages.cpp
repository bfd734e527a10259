/*
 * Runs a report on a Station and cuts its output into pages of trimmed lines, with helpers for the
 * parameters, items and keys that such tests need. The parameters must be in the hand-over block
 * before the program starts, and the report file is read once Start returns.
 */
#include "support/report_pages.h"

#include <sstream>

#include "reports/report_parameters.h"

namespace checkbook {

std::vector<Page> PagesOf(std::string_view report) {
  std::vector<Page> pages;
  // A page ends at its form feed, so text behind the last one is dropped: "a\nb\fc" gives one page
  // of two lines.
  for (std::size_t end = report.find('\f'); end != std::string::npos; end = report.find('\f')) {
    std::istringstream lines{std::string{report.substr(0, end)}};
    Page& page = pages.emplace_back();
    for (std::string line; std::getline(lines, line);) page.emplace_back(TrimRight(line));
    report.remove_prefix(end + 1);
  }
  return pages;
}

std::string TextOf(const Page& page, std::size_t first, std::size_t last) {
  std::string text;
  // The default `last` is cut down to the page's length, and a `first` beyond the page gives an
  // empty text.
  for (std::size_t line = first; line <= std::min(last, page.size()); ++line) {
    text += page[line - 1] + '\n';
  }
  return text;
}

std::string AccountParameters(std::string_view options, const AccountFacts& account) {
  return Join(ReportAccountHeading(BankAccount(account), 78), options);
}

std::vector<Page> RunReport(Station& station, std::string_view program,
                            std::string_view parameters) {
  station.block.ReportParameters = parameters;
  station.Start(program);
  return PagesOf(station.ReportFile());
}

std::vector<CheckbookMasterRecord> NumberedItems(int count, const ItemFacts& facts) {
  std::vector<CheckbookMasterRecord> items;
  for (int number = 1; number <= count; ++number) {
    items.emplace_back(Item(facts)).TransactionNumber() = ZeroFilled(number, 7);
  }
  return items;
}

// A report's first look at the keyboard only drops what was typed ahead.
void TypeWhilePrinting(Station& station, std::string_view script, int after_records) {
  // With after_records = 5, six looks find nothing and the seventh gets the first key.
  station.TypeAhead(script, 1 + after_records);
}

}  // namespace checkbook
