#include "calc/indexing_text.h"

#include <map>

#include "calc/word_wrap.h"

namespace {

const std::string kTie(kNoBreakSpace);

// The circles of a plain setting are each given in full while the list stays
// within this many 80-column lines; the rest are named shorter, and past
// kNamedLines only counted, so that no plate list runs the box off the page.
constexpr std::size_t kFullListLines = 12;
constexpr std::size_t kNamedLines = 14;

std::string Count(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + kTie + (count == 1 ? one : many);
}

std::string SetName(const PlateSet& plates) {
  if (plates.name == "bs") return "bs plates";
  if (plates.name == "cincinnati") return "Cincinnati plate";
  return plates.plates.size() == 1 ? "own plate" : "own plates";
}

std::string PlateName(const PlateSet& plates, std::size_t plate) {
  return (plates.twoSided ? "side" : "plate") + kTie + std::to_string(plate + 1);
}

// A two-sided plate's holes are blind: the crank pin reaches only the side
// turned out to it, the back pin only the side turned in.
std::string CrankPlate(const PlateSet& plates, std::size_t plate) {
  return PlateName(plates, plate) + (plates.twoSided ? ", facing the crank" : "");
}

std::string BackPinPlate(const PlateSet& plates, std::size_t plate) {
  return PlateName(plates, plate) + (plates.twoSided ? ", facing the back pin" : "");
}

// "1 turn and " before the holes; nothing when the holes alone make the division.
std::string TurnsAnd(std::int64_t wholeTurns) {
  return wholeTurns == 0 ? "" : Count(wholeTurns, "turn", "turns") + " and ";
}

std::string Holes(std::int64_t holes) { return Count(holes, "hole", "holes"); }

std::string Circle(int circle) { return std::to_string(circle) + "-hole circle"; }

// One choice, complete when read alone: "1 turn and 5 holes on the 15-hole circle (plate 1)".
std::string CrankMove(std::int64_t wholeTurns, const CircleMove& move, const PlateSet& plates) {
  return TurnsAnd(wholeTurns) + Holes(move.holes) + " on the " + Circle(move.circle) + " (" +
         CrankPlate(plates, move.plate) + ")";
}

// The arms span the holes moved counted as spaces; the pin's own hole makes one more.
std::string SectorSpan(const CircleMove& move, const char* pin) {
  return Count(move.holes, "space", "spaces") + " on the" + kTie + std::to_string(move.circle) + " (" +
         Holes(move.holes + 1) + " with " + pin + " own)";
}

std::size_t LinesAt80(const std::string& text) { return WrapColumns(text, kIndexingLineWidth, "  ").size(); }

std::string Header(const IndexingResult& result, const PlateSet& plates) {
  return Count(result.divisions, "tooth", "teeth") + ", " + std::to_string(result.headRatio) + ":1" + kTie + "head, " +
         SetName(plates) + ": ";
}

// "; or 1 turn and the holes on another circle of side 2, facing the crank:
// 38 on the 57 or 44 on the 66": the circles past the full list, plate by plate.
std::string NamedRest(const PlainIndexing& plain, std::size_t from, std::size_t upTo, const PlateSet& plates) {
  std::map<std::size_t, std::vector<CircleMove>> byPlate;
  for (std::size_t i = from; i < upTo; ++i) byPlate[plain.circles[i].plate].push_back(plain.circles[i]);
  std::string text;
  for (const auto& [plate, moves] : byPlate) {
    text += "; or " + TurnsAnd(plain.wholeTurns) + "the holes on another circle of " + CrankPlate(plates, plate) + ":";
    for (std::size_t i = 0; i < moves.size(); ++i) {
      if (i > 0) text += i + 1 == moves.size() ? " or" : ",";
      text += " " + std::to_string(moves[i].holes) + " on the" + kTie + std::to_string(moves[i].circle);
    }
  }
  return text;
}

// Every choice in full while the list stays short, the rest named shorter.
std::string PlainList(const PlainIndexing& plain, const PlateSet& plates) {
  const std::size_t all = plain.circles.size();
  std::string full;
  std::size_t shown = 0;
  for (; shown < all; ++shown) {
    const std::string longer =
        full + (shown == 0 ? "" : "; or ") + CrankMove(plain.wholeTurns, plain.circles[shown], plates);
    if (shown > 0 && LinesAt80(longer + ".") > kFullListLines) break;
    full = longer;
  }
  if (shown == all) return full + ".";
  // The rest named as far as they fit, and only what is past that counted.
  auto rest = [&](std::size_t named) {
    std::string text = NamedRest(plain, shown, named, plates);
    if (named < all) {
      text += "; or on " + Count(static_cast<std::int64_t>(all - named), "more circle", "more circles") +
              " beyond the" + kTie + std::to_string(plain.circles[named - 1].circle);
    }
    return text;
  };
  std::size_t named = all;
  while (named > shown + 1 && LinesAt80(full + rest(named) + ".") > kNamedLines) --named;
  return full + rest(named) + ".";
}

void PlainParagraphs(const IndexingResult& result, const PlateSet& plates, std::vector<std::string>& out) {
  const PlainIndexing& plain = *result.plain;
  out.push_back(Header(result, plates) + "plain indexing, each tooth:");
  if (plain.circles.empty()) {
    out.push_back(Count(plain.wholeTurns, "turn", "turns") +
                  " of the crank, the pin back in the hole it left: any circle.");
    out.push_back("Sector arms: not needed.");
    return;
  }
  out.push_back(PlainList(plain, plates));
  if (plain.wholeTurns == 0) out.push_back("No whole turn: the crank moves less than one turn per tooth.");
  out.push_back("Sector arms: span " + SectorSpan(plain.circles.front(), "the pin's") +
                (plain.circles.size() > 1 ? "; on another circle as many spaces as holes moved." : "."));
}

std::string CompoundParagraph(const CompoundIndexing& c, const PlateSet& plates) {
  return "Compound: " + TurnsAnd(c.wholeTurns) + Holes(c.crank.holes) + " on the " + Circle(c.crank.circle) + " (" +
         CrankPlate(plates, c.crank.plate) + "), back pin in; then, crank pin kept in, back pin out: turn the plate " +
         "by " + Holes(c.plate.holes) + " on the " + Circle(c.plate.circle) + " (" +
         BackPinPlate(plates, c.plate.plate) + "), " + (c.plateWithCrank ? "with" : "against") +
         " the crank, and put the back pin in.";
}

std::string GearTrain(const DifferentialIndexing& d) {
  const std::vector<GearPair>& g = d.gears;
  if (g.size() == 1) {
    return std::to_string(g[0].driver) + " on the spindle driving " + std::to_string(g[0].driven) + " on the plate";
  }
  return std::to_string(g[0].driver) + " on the spindle driving " + std::to_string(g[0].driven) + ", " +
         std::to_string(g[1].driver) + " on its stud driving " + std::to_string(g[1].driven) + " on the plate";
}

std::string Idlers(int count) {
  switch (count) {
    case 0:
      return "no" + kTie + "idler";
    case 1:
      return "one" + kTie + "idler";
    default:
      return "two" + kTie + "idlers";
  }
}

std::string DifferentialParagraph(const DifferentialIndexing& d, bool alternative, const PlateSet& plates) {
  std::string crank = "crank as for " + Count(d.approxDivisions, "division", "divisions") + ": ";
  if (d.crank) {
    crank += CrankMove(d.wholeTurns, *d.crank, plates);
  } else {
    crank += Count(d.wholeTurns, "turn", "turns") + ", the pin back in the hole it left";
  }
  const bool with = d.gearRatio.num > 0;
  return std::string(alternative ? "Or differential" : "Differential") + ": back pin out; " + crank +
         "; change gears " + GearTrain(d) + ", plate turning " + (with ? "with" : "against") + " the crank (" +
         Idlers(IdlersFor(d.gears.size(), with)) + ").";
}

}  // namespace

int IdlersFor(std::size_t pairs, bool plateWithCrank) {
  // Each mesh reverses the turn. The head's drive turns the plate with the
  // crank when the train's last gear turns the way the spindle gear does: an
  // even number of meshes. One pair needs an idler to bridge from spindle to
  // plate shaft at all; two pairs on a stud already make two meshes.
  if (pairs == 1) return plateWithCrank ? 1 : 2;
  return plateWithCrank ? 0 : 1;
}

std::vector<std::string> IndexingParagraphs(const IndexingResult& result, const PlateSet& plates) {
  std::vector<std::string> out;
  if (result.plain) {
    PlainParagraphs(result, plates, out);
    return out;
  }
  if (!result.compound && !result.differential) {
    out.push_back(Header(result, plates) + "nothing serves exactly.");
    out.push_back("No circle, no two circles of one plate and no change gears of the standard set give " +
                  std::to_string(result.divisions) + " equal divisions: use other plates or another head.");
    return out;
  }
  out.push_back(Header(result, plates) + "no single circle serves, each tooth:");
  if (result.compound) out.push_back(CompoundParagraph(*result.compound, plates));
  if (result.differential)
    out.push_back(DifferentialParagraph(*result.differential, result.compound.has_value(), plates));
  // The arms span the crank's move of whichever setting comes first; the
  // compound move's plate circle gets its own span for the back pin.
  std::string arms;
  if (result.compound) {
    arms = "Sector arms: span " + SectorSpan(result.compound->crank, "the pin's") + "; for the plate's move, " +
           SectorSpan(result.compound->plate, "the back pin's");
    if (result.differential && result.differential->crank) {
      arms += "; for the differential " + Count(result.differential->crank->holes, "space", "spaces") + " on the" +
              kTie + std::to_string(result.differential->crank->circle);
    }
  } else if (result.differential->crank) {
    arms = "Sector arms: span " + SectorSpan(*result.differential->crank, "the pin's");
  }
  if (!arms.empty()) out.push_back(arms + ".");
  return out;
}

std::vector<std::string> IndexingLines(const IndexingResult& result, const PlateSet& plates) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : IndexingParagraphs(result, plates)) {
    for (std::string& line : WrapColumns(paragraph, kIndexingLineWidth, "  ")) lines.push_back(std::move(line));
  }
  return lines;
}
