/*
 * Takes companies of three sizes through the same month and prints the times side by side.
 * RunBenchmark gathers one list of figures for each size, and PrintTable matches them by row. Only
 * the middle size is judged against the targets, and the exit status tells whether it met them
 * all; an exception also ends in failure.
 */
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "figures.h"
#include "suite/system/install_paths.h"

namespace checkbook {
namespace {

// PrintTable relies on this order: index 1 is judged, and growth is index 2 divided by index 1.
constexpr std::array Sizes = {TargetEntries / 10, TargetEntries, TargetEntries * 4};

// Returns whether every target is met.
bool PrintTable(const std::array<std::vector<Figure>, Sizes.size()>& runs) {
  std::printf("%-40s", "milliseconds (peak MiB) for n =");
  for (const int entries : Sizes) std::printf(" %13d", entries);
  std::printf("  growth  target at %d\n", TargetEntries);

  bool all_met = true;
  for (std::size_t row = 0; row < runs[0].size(); ++row) {
    const Figure& judged = runs[1][row];
    std::printf("%-40s", judged.target.name.c_str());
    for (const std::vector<Figure>& run : runs) {
      std::printf(" %8.1f (%2.0f)", run[row].time.count(), run[row].peak_mebibytes);
    }
    std::printf(" %6.1fx  %-6s %4.0f", runs[2][row].time / judged.time,
                judged.IsMet() ? "met" : "MISSED", judged.target.milliseconds);
    if (judged.target.mebibytes > 0) std::printf(" (%.0f)", judged.target.mebibytes);
    std::printf("\n");
    all_met = all_met && judged.IsMet();
  }
  // From 20,000 to 80,000 entries, 4 × ln 80,000 / ln 20,000 is about 4.56.
  std::printf("Growth is from the middle size to the largest; n log n would be 4.6x.\n");
  return all_met;
}

bool RunBenchmark() {
  std::array<std::vector<Figure>, Sizes.size()> runs;
  for (std::size_t size = 0; size < Sizes.size(); ++size) {
    std::fprintf(stderr, "Measuring a company of %d entries...\n", Sizes[size]);
    runs[size] = MeasureAll(ProgramFolder().parent_path() / "bench-books", Sizes[size]);
  }
  return PrintTable(runs);
}

}  // namespace
}  // namespace checkbook

int main() {
  try {
    return checkbook::RunBenchmark() ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "checkbook_bench: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
