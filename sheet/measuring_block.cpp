#include "sheet/measuring_block.h"

#include <algorithm>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/tooth_measurement.h"
#include "sheet/drafting.h"

namespace {

std::string WithUnit(long double length, bool metric) {
  return LengthText(length, metric) + (metric ? " mm" : " inch");
}

// Why pins of that size cannot serve, as the end of a sentence.
std::string SeatProblem(PinSeat seat) {
  switch (seat) {
    case PinSeat::OnFlanks:
      break;
    case PinSeat::BelowInvolute:
      return "drop too deep into the tooth spaces: they would touch the flanks below the involute";
    case PinSeat::AboveTip:
      return "are too big for the tooth spaces: they would touch the flanks only above the tips";
    case PinSeat::AbovePoint:
      return "are too big for the tooth spaces: they would touch the flanks only above where the teeth come to a "
             "point";
    case PinSeat::BelowTips:
      return "sink below the tips: the micrometer would rest on the teeth, not on the pins";
  }
  return "";
}

ToothMeasurement Measure(const CalcState& form, long double pinInSheetUnit, long double thicknessChange) {
  return MeasureTooth(InvoluteFlankOf(form), CheckedDiv(pinInSheetUnit, form.UnitScale), thicknessChange);
}

// Where pins of `pin` (the sheet's unit) sit; only pins beyond all reason
// overflow the placing.
PinSeat SeatOf(const CalcState& form, long double pin) {
  try {
    return Measure(form, pin, 0).pinSeat;
  } catch (const CalcError&) {
    return PinSeat::AboveTip;
  }
}

}  // namespace

long double UsualPinSize(const SheetCalculation& sheet, std::size_t gear) {
  const CalcState& form = sheet.gears.at(gear).form;
  return ReadNumber(LengthText(CheckedMul(kUsualPinDiameter, form.UnitScale), sheet.entries.metric), '.');
}

void CheckPinFits(const SheetCalculation& sheet, long double pin) {
  const bool metric = sheet.entries.metric;
  for (std::size_t gear = 0; gear < sheet.gears.size(); ++gear) {
    const CalcState& form = sheet.gears[gear].form;
    // A pin as wide as the gear that is too big says so for every larger
    // one: there the placing loses its digits and might say they drop too deep.
    const long double gearWide = CheckedMul(CheckedMul(2.0L, InvoluteFlankOf(form).tipRadius), form.UnitScale);
    const PinSeat gearWideSeat = pin > gearWide ? SeatOf(form, gearWide) : PinSeat::OnFlanks;
    const bool tooBigAnyway = gearWideSeat == PinSeat::AboveTip || gearWideSeat == PinSeat::AbovePoint;
    std::string problem;
    try {
      const ToothMeasurement m = Measure(form, tooBigAnyway ? gearWide : pin, 0);
      problem = SeatProblem(m.pinSeat);
      if (m.pinSeat == PinSeat::AbovePoint) {
        problem += ", at a blank diameter of " + WithUnit(CheckedMul(2 * m.flankEndRadius, form.UnitScale), metric);
      }
    } catch (const CalcError&) {
      // Only pins beyond all reason overflow the placing.
      problem = SeatProblem(PinSeat::AboveTip);
    }
    if (problem.empty()) continue;
    std::string size = WithUnit(pin, metric);
    if (size.find_first_of("123456789") == std::string::npos) {
      size = std::string("under ") + (metric ? "0.001 mm" : "0.0001 inch");
    }
    throw std::invalid_argument("--pin: on the " + ShortText(form.Teeth) + "-tooth gear, pins of " + size + " " +
                                problem + "; pins of about " + WithUnit(UsualPinSize(sheet, gear), metric) + " serve");
  }
}

MeasuringBlock MeasuringBlockOf(const PageData& d, const std::optional<long double>& pin,
                                const std::vector<CutTooth>& cutTeeth, double width) {
  const CalcState& form = d.gear.form;
  const bool metric = d.metric;
  const long double scale = form.UnitScale;
  const long double pinSize = pin ? *pin : UsualPinSize(d.sheet, d.index);
  const ToothMeasurement nominal = Measure(form, pinSize, 0);
  std::vector<ToothMeasurement> cut;
  for (const CutTooth& tooth : cutTeeth) cut.push_back(Measure(form, pinSize, tooth.thicknessChange));
  const bool pinsServe = nominal.pinSeat == PinSeat::OnFlanks;

  // The table: a name, the nominal tooth's figure, then one per tool.
  struct Row {
    std::string name;
    std::vector<std::string> values;
  };
  auto row = [&](const std::string& name, bool shown, long double ToothMeasurement::*figure) {
    Row r{name, {}};
    r.values.push_back(shown ? WithUnit(nominal.*figure * scale, metric) : "\u2013");
    for (const ToothMeasurement& m : cut) r.values.push_back(shown ? WithUnit(m.*figure * scale, metric) : "\u2013");
    return r;
  };
  Row heading{"", {"Nominal"}};
  for (const CutTooth& tooth : cutTeeth) heading.values.push_back(tooth.heading);
  const std::string pinText = WithUnit(pinSize, metric);
  const std::vector<Row> rows = {
      row("Chordal thickness", true, &ToothMeasurement::chordalThickness),
      row("Chordal addendum", true, &ToothMeasurement::chordalAddendum),
      row("Span over " + std::to_string(nominal.spanTeeth) + " teeth", nominal.spanOnFlank, &ToothMeasurement::span),
      row("Over two " + pinText + " pins", pinsServe, &ToothMeasurement::overPins),
  };

  // How to read them, and what a reading over asks of the depth of cut.
  const bool odd = static_cast<long long>(form.Teeth) % 2 != 0;
  std::vector<std::string> notes;
  std::string how = "Vernier slide at the chordal addendum; pins ";
  if (pin) {
    how += "as given";
  } else {
    how +=
        std::string("of 1.728 ") + (d.sheet.entries.isModule ? "module" : "/ DP") + ", touching near the pitch circle,";
  }
  how += odd ? " in the spaces nearest opposite (" + ShortText(form.Teeth) + " is odd)." : " in opposite spaces.";
  if (!pinsServe) how += " These pins " + SeatProblem(nominal.pinSeat) + ": give others with --pin.";
  if (!nominal.spanOnFlank) how += " No span: across that many teeth the anvils miss the involute.";
  notes.push_back(how);
  // Which tool each cut column is, and where its thickness change stands.
  std::string nominalWhy = "Nominal: no profile shift, tooth half the circular pitch thick.";
  for (const CutTooth& tooth : cutTeeth) {
    nominalWhy += " " + tooth.heading + ": " + tooth.how + ", thickness change under " + tooth.block + ".";
  }
  notes.insert(notes.begin(), nominalWhy);
  const long double reading = metric ? 0.01L : 0.001L;
  auto deeper = [&](long double perThickness) {
    return WithUnit(DepthForThickness(CheckedDiv(reading, perThickness), form.PresAngle), metric);
  };
  std::string depth = std::string("A reading ") + (metric ? "0.01 mm" : "0.001 inch") + " over: cut " +
                      deeper(nominal.chordalPerThickness) + " deeper (chordal)";
  if (nominal.spanOnFlank) depth += ", " + deeper(nominal.spanPerThickness) + " (span)";
  if (pinsServe) depth += ", " + deeper(nominal.overPinsPerThickness) + " (pins)";
  notes.push_back(depth + ".");

  // The SVG names the figures as printed, without their unit.
  Tags tags{"measuring", {}};
  tags.data.push_back({"chordal-thickness", LengthText(nominal.chordalThickness * scale, metric)});
  tags.data.push_back({"chordal-addendum", LengthText(nominal.chordalAddendum * scale, metric)});
  tags.data.push_back({"span-teeth", std::to_string(nominal.spanTeeth)});
  if (nominal.spanOnFlank) tags.data.push_back({"span", LengthText(nominal.span * scale, metric)});
  tags.data.push_back({"pin-diameter", LengthText(pinSize, metric)});
  if (pinsServe) tags.data.push_back({"over-pins", LengthText(nominal.overPins * scale, metric)});
  for (std::size_t i = 0; i < cut.size(); ++i) {
    const std::string& key = cutTeeth[i].key;
    tags.data.push_back({"chordal-thickness-" + key, LengthText(cut[i].chordalThickness * scale, metric)});
    tags.data.push_back({"chordal-addendum-" + key, LengthText(cut[i].chordalAddendum * scale, metric)});
    if (nominal.spanOnFlank) tags.data.push_back({"span-" + key, LengthText(cut[i].span * scale, metric)});
    if (pinsServe) tags.data.push_back({"over-pins-" + key, LengthText(cut[i].overPins * scale, metric)});
  }

  // Value columns right-aligned, each as wide as its widest text.
  std::vector<double> columnWidths(heading.values.size(), 0);
  for (const Row& r : rows) {
    for (std::size_t i = 0; i < r.values.size(); ++i) {
      columnWidths[i] = std::max(columnWidths[i], TextWidth(r.values[i], i == 0 ? BoldFont() : BodyFont()));
    }
  }
  for (std::size_t i = 0; i < heading.values.size(); ++i) {
    columnWidths[i] = std::max(columnWidths[i], TextWidth(heading.values[i], SmallFont()));
  }
  constexpr double kRowHeight = 4.2, kColumnGap = 3;
  // The table at most half a page wide; the notes beside it where there is
  // room, else below it.
  constexpr double kTableWidth = 92, kNotesGap = 6;
  const double tableWidth = std::min(width, kTableWidth);
  // Figures too long to stand beside their names stand under them.
  double rowWidth = 0;
  for (const Row& r : rows) rowWidth = std::max(rowWidth, TextWidth(r.name, BodyFont()));
  for (double columnWidth : columnWidths) rowWidth += kColumnGap + columnWidth;
  const double rowHeight = rowWidth > tableWidth ? 2 * kRowHeight : kRowHeight;
  const bool notesBeside = width - tableWidth - kNotesGap >= 60;
  const double notesWidth = notesBeside ? width - tableWidth - kNotesGap : width;
  std::vector<Label> noteLabels;
  double notesHeight = 0;
  for (const std::string& note : notes) {
    noteLabels.push_back(Label{WrapText(note, SmallFont(), notesWidth), SmallFont()});
    notesHeight += noteLabels.back().Height() + 0.7;
  }
  notesHeight -= 0.7;
  // The column headings stand on the title's line.
  const double title = LineHeight(BoldFont());
  const double tableHeight = title + rowHeight * static_cast<double>(rows.size());
  const double height = notesBeside ? std::max(tableHeight, title + notesHeight) : tableHeight + 0.9 + notesHeight;
  return MeasuringBlock{
      height, [=](RecordingCanvas& canvas, const Box& box) {
        canvas.BeginGroup(tags);
        Label{{"Measuring"}, BoldFont()}.Draw(canvas, Point{box.left, box.top});
        std::vector<double> rights(columnWidths.size());
        double right = box.left + tableWidth;
        for (std::size_t i = columnWidths.size(); i-- > 0;) {
          rights[i] = right;
          right -= columnWidths[i] + kColumnGap;
        }
        const double headingBaseline = box.top + kFontAscent * BoldFont().size;
        for (std::size_t i = 0; i < heading.values.size(); ++i) {
          canvas.Text(Point{rights[i], headingBaseline}, heading.values[i], TextAnchor::End, SmallFont());
        }
        double y = box.top + title;
        for (const Row& r : rows) {
          const double baseline = y + kFontAscent * BodyFont().size;
          canvas.Text(Point{box.left, baseline}, r.name, TextAnchor::Start, BodyFont());
          for (std::size_t i = 0; i < r.values.size(); ++i) {
            canvas.Text(Point{rights[i], baseline + rowHeight - kRowHeight}, r.values[i], TextAnchor::End,
                        i == 0 ? BoldFont() : BodyFont());
          }
          y += rowHeight;
        }
        const double notesLeft = notesBeside ? box.left + tableWidth + kNotesGap : box.left;
        y = notesBeside ? box.top + title : y + 0.9;
        for (const Label& label : noteLabels) {
          label.Draw(canvas, Point{notesLeft, y});
          y += label.Height() + 0.7;
        }
        canvas.EndGroup();
      }};
}
