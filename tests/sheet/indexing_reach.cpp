// Which division counts each plate set reaches, by which method, as ranges:
//   indexing_reach [HEAD [FIRST LAST [SET...]]]   (default 40 3 400 bs cincinnati)
// Compound and differential are solved only where plain indexing fails, so
// their lists may overlap each other but never the plain one.
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "sheet/sheet_options.h"

namespace {

// Collapses an ascending list into runs of consecutive counts, then appends how many counts there
// were; e.g. {3,4,5,7,9,10} gives "3-5, 7, 9, 10 (6)", and an empty list gives "none".
std::string Ranges(const std::vector<std::int64_t>& counts) {
  if (counts.empty()) return "none";
  std::string text;
  for (std::size_t i = 0; i < counts.size();) {
    std::size_t j = i;
    while (j + 1 < counts.size() && counts[j + 1] == counts[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(counts[i]);
    // A run of exactly two is written as two counts joined by a comma, not as a dash range.
    if (j > i) text += (j == i + 1 ? ", " : "-") + std::to_string(counts[j]);
    i = j + 1;
  }
  return text + " (" + std::to_string(counts.size()) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::int64_t head = argc > 1 ? ParseHeadRatio(argv[1]) : 40;
    // FIRST is read only when LAST is also given, so a lone FIRST is ignored and the default 3 to
    // 400 stays.
    const std::int64_t first = argc > 3 ? std::stoll(argv[2]) : 3;
    const std::int64_t last = argc > 3 ? std::stoll(argv[3]) : 400;
    std::vector<std::string> sets{"bs", "cincinnati"};
    // Any set names given replace both defaults rather than adding to them.
    if (argc > 4) sets.assign(argv + 4, argv + argc);
    for (const std::string& name : sets) {
      const PlateSet plates = ParsePlateSet(name);
      std::vector<std::int64_t> plain, compound, differential, compoundOnly, differentialOnly, both, none;
      for (std::int64_t n = first; n <= last; ++n) {
        const IndexingResult result = SolveIndexing(n, head, plates);
        if (result.plain) plain.push_back(n);
        if (result.compound) compound.push_back(n);
        if (result.differential) differential.push_back(n);
        // Counts where both methods serve, showing the overlap between the compound and
        // differential lists.
        if (result.compound && result.differential) both.push_back(n);
        if (!result.plain && !result.compound && !result.differential) none.push_back(n);
      }
      std::cout << name << " plates, " << head << ":1 head, N = " << first << " to " << last << "\n"
                << "  plain:        " << Ranges(plain) << "\n"
                << "  compound:     " << Ranges(compound) << "\n"
                << "  differential: " << Ranges(differential) << "\n"
                << "  both compound and differential: " << Ranges(both) << "\n"
                << "  none:         " << Ranges(none) << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "indexing_reach: " << error.what() << "\n";
    // Any parse or solve error ends the whole run with status 2, so sets not yet printed are
    // skipped.
    return 2;
  }
  return 0;
}
