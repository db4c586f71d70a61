/*
 * Builds the helix block of a sheet page for a helical gear: text paragraphs for the printed sheet
 * and name/value tags for data output. HelixTrainOf runs first and fills a HelixTrain with the
 * change-gear ratio and the best train it can find; when a step cannot be done, it writes the
 * reason into `missing`. HelixParagraphs and HelixTags then read that HelixTrain, so the reason
 * appears in place of figures. Every public function here dereferences `gear.helical`, so it must
 * only be called for gears that have one.
 */
#include "sheet/helix_block.h"

#include <cmath>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"

namespace {

// Divides by kPiOver180 to give degrees, e.g. 0.349066 rad gives about 20.
std::string Degrees(long double radians) { return ShortText(CheckedDiv(radians, kPiOver180)); }

std::string WithUnit(const PageData& d, long double length) { return LengthText(length, d.metric) + " " + d.unit; }

// A length that may be either side of 0, "+" shown when it is above.
std::string Signed(const PageData& d, long double length) {
  const std::string text = LengthText(length, d.metric);
  // The "+" is added only when the rounded text shows a digit other than zero, so a small positive
  // error that prints as all zeros gets no sign.
  return (length > 0 && text.find_first_of("123456789") != std::string::npos ? "+" : "") + text;
}

std::string TrainText(const std::vector<int>& gears) {
  std::string text;
  for (std::size_t i = 0; i < gears.size(); ++i) {
    // Positions alternate, even ones drivers and odd ones driven: {40, 60, 30, 80} gives "driver
    // 40, driven 60, driver 30, driven 80".
    text += std::string(i == 0 ? "" : ", ") + (i % 2 == 0 ? "driver " : "driven ") + std::to_string(gears[i]);
  }
  return text;
}

std::string IdlerText(int idlers, HelixHand hand) {
  const std::string forHand = " for the " + HandWord(hand) + " hand";
  if (idlers == 0) return "no idler" + forHand;
  return std::to_string(idlers) + (idlers == 1 ? " idler" : " idlers") + " (any size)" + forHand;
}

// A sentence's first letter made small, to follow a colon.
std::string Continuing(std::string text) {
  // Only an ASCII capital is lowered, and at most one trailing period is dropped, so "Text."
  // becomes "text".
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// "Change gears for a 6 mm table screw and a 40:1 head: ratio ...".
std::string ChangeGearText(const PageData& d, const HelixTrain& t, const ChangeGearSetup& setup) {
  // With no ratio, only the reason is shown; with a ratio but no train, the ratio is followed by
  // the reason.
  if (!t.ratio) return "Change gears: " + t.missing + ".";
  // Dereferencing `tableScrew` is sound here because HelixTrainOf sets `ratio` only after it has
  // checked that a screw was given.
  const std::string text = "Change gears for a " + WithUnit(d, *setup.tableScrew) + " table screw and a " +
                           std::to_string(setup.headRatio) + ":1 head: ratio " + FixedText(*t.ratio, 6) +
                           " (driven / driver)";
  if (!t.train) return text + ": " + t.missing + ".";
  const GearTrain& g = *t.train;
  // The percentage gets its "+" from its sign alone, unlike Signed, which also looks at the
  // printed digits.
  return text + ": " + TrainText(g.gears) + " (" + FixedText(g.ratio, 6) + "); it cuts a lead of " +
         WithUnit(d, g.lead) + ", " + Signed(d, g.leadError) + " " + d.unit + " (" +
         (g.leadErrorPercent > 0 ? "+" : "") + FixedText(g.leadErrorPercent, 4) + " %) off; " +
         IdlerText(g.idlers, d.gear.hand) +
         ". Heads differ: turn the table screw by hand before the cut and see the blank turn the way its helix runs; "
         "one idler more or less turns it the other way.";
}

}  // namespace

std::string HandWord(HelixHand hand) { return hand == HelixHand::Right ? "right" : "left"; }

long double HelicalSpanOf(const SheetGear& gear) {
  const CalcState& form = gear.form;
  // The profile-shift correction to the span is 2·x·sin α in module units. For example, x = 0.5
  // and α = 20° give 0.342, and with outputPerModule 2 that adds 0.684 output units.
  const long double shift = CheckedMul(CheckedMul(2.0L, form.shiftModules), CheckedSin(form.pressureAngleRadians));
  return CheckedAdd(gear.helical->span, CheckedMul(shift, form.outputPerModule));
}

HelixTrain HelixTrainOf(const PageData& d, const ChangeGearSetup& setup) {
  HelixTrain t;
  // Without a table screw, neither a ratio nor a train can be worked out, so both stay empty and
  // only the reason is returned.
  if (!setup.tableScrew) {
    t.missing =
        "no table screw given: give the table's lead screw pitch in the sheet preview's Table screw field "
        "(--table-screw to formtool-sheet) for the ratio and the train";
    return t;
  }
  const long double lead = d.gear.helical->lead;
  const long double head = static_cast<long double>(setup.headRatio);
  // The ratio is set before the train search, so if the search fails the ratio can still be
  // printed.
  t.ratio = ChangeGearRatio(lead, head, *setup.tableScrew);
  try {
    t.train = BestGearTrain(lead, head, *setup.tableScrew, setup.gears, d.gear.hand);
  } catch (const CalcError& error) {
    // Only CalcError is caught. Its message is lowered so that it can follow a colon in
    // ChangeGearText; any other exception propagates.
    t.missing = Continuing(error.what());
  }
  return t;
}

std::vector<std::pair<std::string, Font>> HelixParagraphs(const PageData& d, const HelixTrain& train,
                                                          const ChangeGearSetup& setup, bool toolDrawn) {
  const CalcState& form = d.gear.form;
  const HelicalGear& h = *d.gear.helical;
  // The pitch is labelled as a normal module or a normal DP according to how the sheet's entries
  // were given.
  const std::string pitch = (d.sheet.entries.isModule ? "normal module " : "normal DP ") + ShortText(form.pitch);
  std::vector<std::pair<std::string, Font>> paragraphs = {{"Helix", BoldFont()}};
  paragraphs.push_back({ShortText(h.tableAngle) + "\u00B0 " + HandWord(d.gear.hand) +
                            "-hand helix at the pitch circle; " + pitch + " and " + Degrees(form.pressureAngleRadians) +
                            "\u00B0 normal pressure angle (the cutter's); " + "transverse pressure angle " +
                            Degrees(h.transversePressureAngle) + "\u00B0.",
                        BodyFont()});
  paragraphs.push_back({"Pitch diameter " + WithUnit(d, h.pitchDiameter) + ", blank " +
                            Trimmed(d.gear.texts.Of(Result::BlankDiameter)) + " " + d.unit + ".",
                        BodyFont()});
  const std::string cutter = "a spur gear of " + FixedText(h.virtualTeeth, 3) + " teeth (z / cos\u00B3\u03B2)";
  // `toolDrawn` chooses between wording that ties the figures on the page to the virtual spur gear
  // and a bare statement of what a cutter would be made for.
  paragraphs.push_back({toolDrawn ? "The cutter is made for " + cutter +
                                        " at the normal pitch: the tool's figures and its drawing on this page are "
                                        "that gear's, in the normal section."
                                  : "A cutter would be made for " + cutter + " at the normal pitch.",
                        SmallFont()});
  paragraphs.push_back({"Lead " + WithUnit(d, h.lead) + ". Swing the table " + ShortText(h.tableAngle) + "\u00B0, " +
                            TableSwingText(d.gear.hand) + ".",
                        BodyFont()});
  paragraphs.push_back({ChangeGearText(d, train, setup), BodyFont()});
  const long double span = HelicalSpanOf(d.gear);
  // The least face width is W·sin βb. For example, a span of 20 with βb = 15° needs a face at
  // least 5.18 wide.
  paragraphs.push_back(
      {h.spanOnFlank
           ? "Span over " + std::to_string(h.spanTeeth) + " teeth in the normal plane " + WithUnit(d, span) +
                 "; the face must be at least " + WithUnit(d, CheckedMul(span, CheckedSin(h.baseHelixAngle))) +
                 " wide for the micrometer's anvils (W sin \u03B2b)."
           : "No span over teeth: across " + std::to_string(h.spanTeeth) + " teeth the anvils miss the involute.",
       SmallFont()});
  return paragraphs;
}

Tags HelixTags(const PageData& d, const HelixTrain& train) {
  const HelicalGear& h = *d.gear.helical;
  Tags tags{"helix", {}};
  // Both the "helix" tag and the "table-angle" tag carry `tableAngle`.
  tags.data.push_back({"helix", FixedText(h.tableAngle, 3)});
  tags.data.push_back({"hand", HandWord(d.gear.hand)});
  tags.data.push_back({"virtual-teeth", FixedText(h.virtualTeeth, 3)});
  tags.data.push_back({"lead", LengthText(h.lead, d.metric)});
  tags.data.push_back({"table-angle", FixedText(h.tableAngle, 3)});
  tags.data.push_back({"pitch-diameter", LengthText(h.pitchDiameter, d.metric)});
  tags.data.push_back({"transverse-angle", FixedText(CheckedDiv(h.transversePressureAngle, kPiOver180), 3)});
  // The ratio and train tags appear only when they were computed, so a sheet without a table screw
  // has neither.
  if (train.ratio) tags.data.push_back({"ratio", FixedText(*train.ratio, 6)});
  if (train.train) {
    const GearTrain& g = *train.train;
    std::string teeth;
    // Tooth counts are joined with bare commas here, without the driver/driven words used on the
    // page.
    for (const int gear : g.gears) teeth += (teeth.empty() ? "" : ",") + std::to_string(gear);
    tags.data.push_back({"train", teeth});
    tags.data.push_back({"lead-cut", LengthText(g.lead, d.metric)});
    tags.data.push_back({"lead-error", Signed(d, g.leadError)});
    tags.data.push_back({"idlers", std::to_string(g.idlers)});
  }
  // The span tags are emitted only when the anvils lie on the involute, matching the paragraph
  // that reports no span otherwise.
  if (h.spanOnFlank) {
    const long double span = HelicalSpanOf(d.gear);
    tags.data.push_back({"span-teeth", std::to_string(h.spanTeeth)});
    tags.data.push_back({"span", LengthText(span, d.metric)});
    tags.data.push_back({"least-face-width", LengthText(CheckedMul(span, CheckedSin(h.baseHelixAngle)), d.metric)});
  }
  return tags;
}
