#include "calc/indexing_text.h"

#include <algorithm>
#include <sstream>

namespace {

// Joins words a line must not split ("plate 1", "5 holes"); a blank once wrapped.
constexpr char kTie = '\x1f';

// At most this many lines list the circles of a plain setting; the rest are counted.
constexpr std::size_t kCircleListLines = 3;

std::string Count(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + kTie + (count == 1 ? one : many);
}

std::string SetName(const PlateSet& plates) {
  if (plates.name == "bs") return "bs plates";
  if (plates.name == "cincinnati") return "Cincinnati plate";
  return plates.plates.size() == 1 ? "own plate" : "own plates";
}

std::string PlateName(const PlateSet& plates, std::size_t plate) {
  return (plates.twoSided ? "side" : "plate") + std::string(1, kTie) + std::to_string(plate + 1);
}

// "1 turn and " before the holes; nothing when the holes alone make the division.
std::string TurnsAnd(std::int64_t wholeTurns) {
  return wholeTurns == 0 ? "" : Count(wholeTurns, "turn", "turns") + " and ";
}

std::string Holes(std::int64_t holes) { return Count(holes, "hole", "holes"); }

// The arms span the holes moved counted as spaces; the pin's own hole makes one more.
std::string SectorArms(const CircleMove& move) {
  return "Sector arms: span " + Count(move.holes, "space", "spaces") + " on the " + std::to_string(move.circle) + " (" +
         Holes(move.holes + 1) + " with the pin's own)";
}

// Greedy word wrap; continuation lines indented by two blanks.
void Wrap(const std::string& text, std::vector<std::string>& lines) {
  std::istringstream words(text);
  std::string word;
  std::string line;
  bool started = false;
  while (words >> word) {
    if (started && line.size() + 1 + word.size() > kIndexingLineWidth) {
      lines.push_back(line);
      line = "  " + word;
      continue;
    }
    line += (started ? " " : "") + word;
    started = true;
  }
  if (started) lines.push_back(line);
  for (std::string& wrapped : lines) std::replace(wrapped.begin(), wrapped.end(), kTie, ' ');
}

std::string Header(const IndexingResult& result, const PlateSet& plates) {
  return Count(result.divisions, "tooth", "teeth") + ", " + std::to_string(result.headRatio) + ":1 head, " +
         SetName(plates) + ": ";
}

void PlainLines(const IndexingResult& result, const PlateSet& plates, std::vector<std::string>& lines) {
  const PlainIndexing& plain = *result.plain;
  Wrap(Header(result, plates) + "plain indexing, each tooth:", lines);
  if (plain.circles.empty()) {
    Wrap(Count(plain.wholeTurns, "turn", "turns") + " of the crank, the pin back in the hole it left: any circle.",
         lines);
    lines.push_back("Sector arms: not needed.");
    return;
  }
  // As many circles as fit the list's lines, the rest counted.
  const std::size_t all = plain.circles.size();
  for (std::size_t shown = all; shown >= 1; --shown) {
    const CircleMove& first = plain.circles.front();
    std::string text = TurnsAnd(plain.wholeTurns) + Holes(first.holes) + " on the " + std::to_string(first.circle) +
                       "-hole circle (" + PlateName(plates, first.plate) + ")";
    for (std::size_t i = 1; i < shown; ++i) {
      const CircleMove& other = plain.circles[i];
      text += "; or " + Holes(other.holes) + " on the " + std::to_string(other.circle) + " (" +
              PlateName(plates, other.plate) + ")";
    }
    if (shown < all) text += "; or on " + Count(static_cast<std::int64_t>(all - shown), "more circle", "more circles");
    text += ".";
    std::vector<std::string> list;
    Wrap(text, list);
    if (list.size() <= kCircleListLines || shown == 1) {
      lines.insert(lines.end(), list.begin(), list.end());
      break;
    }
  }
  if (plain.wholeTurns == 0) lines.push_back("No whole turn: the crank moves less than one turn per tooth.");
  std::string sector = SectorArms(plain.circles.front());
  sector += all > 1 ? "; on another circle as many spaces as holes moved." : ".";
  Wrap(sector, lines);
}

void CompoundLines(const CompoundIndexing& c, const PlateSet& plates, std::vector<std::string>& lines) {
  const std::string crankPlate = PlateName(plates, c.crank.plate) + (plates.twoSided ? ", facing out" : "");
  const std::string pinPlate = PlateName(plates, c.plate.plate) + (plates.twoSided ? ", facing in" : "");
  Wrap("Compound: " + TurnsAnd(c.wholeTurns) + Holes(c.crank.holes) + " on the " + std::to_string(c.crank.circle) +
           "-hole circle (" + crankPlate + "), back pin in; then, crank pin kept in, the plate " +
           Holes(c.plate.holes) + " on the " + std::to_string(c.plate.circle) + "-hole circle (" + pinPlate +
           ") by its back pin, " + (c.plateWithCrank ? "with" : "against") + " the crank.",
       lines);
}

std::string GearTrain(const DifferentialIndexing& d) {
  const std::vector<GearPair>& g = d.gears;
  if (g.size() == 1) {
    return std::to_string(g[0].driver) + " on the spindle driving " + std::to_string(g[0].driven) + " on the plate";
  }
  return std::to_string(g[0].driver) + " on the spindle driving " + std::to_string(g[0].driven) + ", " +
         std::to_string(g[1].driver) + " on its stud driving " + std::to_string(g[1].driven) + " on the plate";
}

void DifferentialLines(const DifferentialIndexing& d, bool alternative, const PlateSet& plates,
                       std::vector<std::string>& lines) {
  std::string crank = "crank as for " + std::to_string(d.approxDivisions) + " divisions: ";
  if (d.crank) {
    crank += TurnsAnd(d.wholeTurns) + Holes(d.crank->holes) + " on the " + std::to_string(d.crank->circle) +
             "-hole circle (" + PlateName(plates, d.crank->plate) + ")";
  } else {
    crank += Count(d.wholeTurns, "turn", "turns") + ", the pin back in the hole it left";
  }
  Wrap(std::string(alternative ? "Or differential" : "Differential") + ": back pin out; " + crank + "; change gears " +
           GearTrain(d) + ", plate turning " + (d.gearRatio.num > 0 ? "with" : "against") +
           " the crank (idlers to suit).",
       lines);
}

}  // namespace

std::vector<std::string> IndexingLines(const IndexingResult& result, const PlateSet& plates) {
  std::vector<std::string> lines;
  if (result.plain) {
    PlainLines(result, plates, lines);
    return lines;
  }
  if (!result.compound && !result.differential) {
    Wrap(Header(result, plates) + "nothing serves exactly.", lines);
    Wrap("No circle, no two circles of one plate and no change gears of the standard set give " +
             std::to_string(result.divisions) + " equal divisions: use other plates or another head.",
         lines);
    return lines;
  }
  Wrap(Header(result, plates) + "no single circle serves, each tooth:", lines);
  if (result.compound) CompoundLines(*result.compound, plates, lines);
  if (result.differential) DifferentialLines(*result.differential, result.compound.has_value(), plates, lines);
  // The arms span the crank's move of whichever setting comes first.
  const CircleMove* arms = result.compound              ? &result.compound->crank
                           : result.differential->crank ? &*result.differential->crank
                                                        : nullptr;
  if (arms) {
    std::string text = SectorArms(*arms);
    if (result.compound && result.differential && result.differential->crank) {
      text += "; for the differential " + Count(result.differential->crank->holes, "space", "spaces") + " on the " +
              std::to_string(result.differential->crank->circle);
    }
    Wrap(text + ".", lines);
  }
  return lines;
}
