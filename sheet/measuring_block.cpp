/*
 * Builds the Measuring block of a gear's page. Each tooth is measured once as nominal and once per
 * tool's thickness change, all with the same pins. A helical gear then swaps in its own
 * normal-plane span and loses the figure over pins. The results become table rows, notes and SVG
 * data attributes, and a layout is fitted to the given width. MeasuringBlockOf runs these steps in
 * that order and returns the height with a drawing closure holding copies of all it needs.
 * CheckPinFits runs the same pin placing before any page is made, so a --pin that cannot serve
 * stops the run with a size that would.
 */
#include "sheet/measuring_block.h"

#include <algorithm>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/tooth_measurement.h"
#include "sheet/drafting.h"
#include "sheet/helix_block.h"

namespace {

// LengthText gives the digits the sheet prints for its unit; the unit word follows after a space.
std::string WithUnit(long double length, bool metric) {
  return LengthText(length, metric) + (metric ? " mm" : " inch");
}

// Why pins of that size cannot serve, as the end of a sentence.
std::string SeatProblem(PinSeat seat) {
  // Gives the tail of a sentence; OnFlanks falls through to the empty text, which callers read as
  // "these pins serve".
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

// The flank works in module units, so the pin is divided by outputPerModule first: a 3.456 mm pin
// with 2 sheet units per module goes in as 1.728.
ToothMeasurement Measure(const CalcState& form, long double pinInSheetUnit, long double thicknessChange) {
  return MeasureTooth(InvoluteFlankOf(form), CheckedDiv(pinInSheetUnit, form.outputPerModule), thicknessChange);
}

// Where pins of `pin` (the sheet's unit) sit; only pins beyond all reason
// overflow the placing.
PinSeat SeatOf(const CalcState& form, long double pin) {
  // A CalcError from the placing is read as pins too big, the same seat CheckPinFits falls back
  // to.
  try {
    return Measure(form, pin, 0).pinSeat;
  } catch (const CalcError&) {
    return PinSeat::AboveTip;
  }
}

// The nominal tooth and each tool's, measured with pins of `pinSize`.
struct Measured {
  // In the sheet's unit, unlike the measurements, which stay in module units until FigureRows and
  // MeasuringTags scale them.
  long double pinSize = 0;
  ToothMeasurement nominal;
  std::vector<ToothMeasurement> cut;  // by tool
  // Set from the nominal tooth's seat alone; the tools' seats are not consulted.
  bool pinsServe = false;
};

Measured MeasureAll(const CalcState& form, long double pinSize, const std::vector<CutTooth>& cutTeeth) {
  // The nominal tooth has no thickness change. m.cut is filled in cutTeeth order, so m.cut[i]
  // belongs to cutTeeth[i] in MeasuringTags.
  Measured m{pinSize, Measure(form, pinSize, 0), {}, false};
  for (const CutTooth& tooth : cutTeeth) m.cut.push_back(Measure(form, pinSize, tooth.thicknessChange));
  m.pinsServe = m.nominal.pinSeat == PinSeat::OnFlanks;
  return m;
}

// A helical gear's span is its own, over its k teeth in the normal plane,
// not the span of the spur gear its cutter is made for; a tool's thickness
// change moves it by as much (cos(alpha_n) per thickness) as it moves that
// spur gear's. Over pins the helical gear measures otherwise: no figure.
void TakeHelicalSpan(Measured& m, const SheetGear& gear) {
  // HelicalSpanOf is in the sheet's unit; dividing by outputPerModule brings it into the module
  // units of the other figures.
  const long double span = CheckedDiv(HelicalSpanOf(gear), gear.form.outputPerModule);
  // Each tool keeps its offset from the nominal span, so this must run before the nominal span is
  // overwritten: with a spur nominal of 4.60, a tool's 4.55 and a helical span of 4.80, the tool
  // gets 4.75.
  for (ToothMeasurement& cut : m.cut) cut.span = CheckedAdd(span, CheckedSub(cut.span, m.nominal.span));
  m.nominal.span = span;
  m.nominal.spanTeeth = gear.helical->spanTeeth;
  m.nominal.spanOnFlank = gear.helical->spanOnFlank;
  // Clearing this hides the over-pins figures, their tags and the pins' depth note.
  m.pinsServe = false;
}

// A line of the table: a name, the nominal tooth's figure, then one per tool.
struct Row {
  std::string name;
  std::vector<std::string> values;
};

Row HeadingRow(const std::vector<CutTooth>& cutTeeth) {
  // The first value column is always the nominal tooth; the tools follow in the order of
  // Measured::cut.
  Row heading{"", {"Nominal"}};
  for (const CutTooth& tooth : cutTeeth) heading.values.push_back(tooth.heading);
  return heading;
}

// `scale` turns module units into the sheet's. A figure not shown gets an en dash in every column,
// so the row keeps its columns.
std::vector<Row> FigureRows(const Measured& m, long double scale, bool metric, bool helical) {
  // The pointer to member lets one lambda read the same figure from the nominal measurement and
  // from each tool's.
  auto row = [&](const std::string& name, bool shown, long double ToothMeasurement::*figure) {
    Row r{name, {}};
    r.values.push_back(shown ? WithUnit(m.nominal.*figure * scale, metric) : "\u2013");
    for (const ToothMeasurement& cut : m.cut) {
      r.values.push_back(shown ? WithUnit(cut.*figure * scale, metric) : "\u2013");
    }
    return r;
  };
  std::vector<Row> rows = {
      row("Chordal thickness", true, &ToothMeasurement::chordalThickness),
      row("Chordal addendum", true, &ToothMeasurement::chordalAddendum),
      row("Span over " + std::to_string(m.nominal.spanTeeth) + " teeth", m.nominal.spanOnFlank,
          &ToothMeasurement::span),
  };
  // A spur gear's pin row is listed even when the pins don't serve, dashed, so the pin size still
  // shows in its name.
  if (!helical)
    rows.push_back(row("Over two " + WithUnit(m.pinSize, metric) + " pins", m.pinsServe, &ToothMeasurement::overPins));
  return rows;
}

// How to read the figures, which tool each column is, and what a reading
// over asks of the depth of cut.
std::vector<std::string> MeasuringNotes(const PageData& d, bool pinGiven, const Measured& m,
                                        const std::vector<CutTooth>& cutTeeth) {
  const CalcState& form = d.gear.form;
  const bool metric = d.metric;
  const long double teeth = GearTeethOf(form);
  // Teeth are cast to an integer for the parity test: 25 teeth is odd, so the pins go in the
  // spaces nearest opposite.
  const bool odd = static_cast<long long>(teeth) % 2 != 0;
  std::string how;
  if (d.gear.helical) {
    how =
        "In the normal plane: the vernier slide square to the teeth at the chordal addendum (figures of the spur "
        "gear the cutter is made for); the span as the helical gear's own. No figure over pins: over pins a helical "
        "gear measures otherwise than that spur gear.";
  } else {
    how = "Vernier slide at the chordal addendum; pins ";
    if (pinGiven) {
      how += "as given";
    } else {
      // The usual pins are named by their rule, "1.728 module" or "1.728 / DP", not by their size.
      how += std::string("of 1.728 ") + (d.sheet.entries.isModule ? "module" : "/ DP") +
             ", touching near the pitch circle,";
    }
    how += odd ? " in the spaces nearest opposite (" + ShortText(teeth) + " is odd)." : " in opposite spaces.";
    // The nominal seat's problem completes the sentence, such as "These pins drop too deep into
    // the tooth spaces: ...: give others with --pin."
    if (!m.pinsServe) how += " These pins " + SeatProblem(m.nominal.pinSeat) + ": give others with --pin.";
  }
  if (!m.nominal.spanOnFlank) how += " No span: across that many teeth the anvils miss the involute.";
  // Only an exact zero shift takes the plain sentence; any other shift is printed to 4 decimals.
  std::string nominalWhy = form.shiftModules == 0
                               ? "Nominal: no profile shift, tooth half the circular pitch thick."
                               : "Nominal: the tooth of profile shift " + FixedText(form.shiftModules, 4) +
                                     ", half the circular pitch and 2x tan(angle) thick.";
  for (const CutTooth& tooth : cutTeeth) {
    nominalWhy += " " + tooth.heading + ": " + tooth.how + ", thickness change under " + tooth.block + ".";
  }
  // One step of the last printed digit: 0.01 mm or 0.001 inch.
  const long double reading = metric ? 0.01L : 0.001L;
  auto deeper = [&](long double perThickness) {
    // The reading divided by how much the figure moves per thickness gives the thickness it stands
    // for, and DepthForThickness turns that into depth at the pressure angle. A rate of 0.5 makes
    // a 0.01 mm reading 0.02 mm of thickness.
    return WithUnit(DepthForThickness(CheckedDiv(reading, perThickness), form.pressureAngleRadians), metric);
  };
  std::string depth = std::string("A reading ") + (metric ? "0.01 mm" : "0.001 inch") + " over: cut " +
                      deeper(m.nominal.chordalPerThickness) + " deeper (chordal)";
  if (m.nominal.spanOnFlank) depth += ", " + deeper(m.nominal.spanPerThickness) + " (span)";
  if (m.pinsServe) depth += ", " + deeper(m.nominal.overPinsPerThickness) + " (pins)";
  // Returned in the order they are printed: the nominal and tools first, then how to read, then
  // the depth.
  return {nominalWhy, how, depth + "."};
}

// The SVG names the figures as printed, without their unit.
Tags MeasuringTags(const Measured& m, const std::vector<CutTooth>& cutTeeth, long double scale, bool metric,
                   bool helical) {
  // The nominal figures come first, then each tool's with its key appended. The span tags appear
  // only when the anvils reach the involute. A spur gear's pin diameter is tagged even when its
  // pins don't serve.
  Tags tags{"measuring", {}};
  tags.data.push_back({"chordal-thickness", LengthText(m.nominal.chordalThickness * scale, metric)});
  tags.data.push_back({"chordal-addendum", LengthText(m.nominal.chordalAddendum * scale, metric)});
  tags.data.push_back({"span-teeth", std::to_string(m.nominal.spanTeeth)});
  if (m.nominal.spanOnFlank) tags.data.push_back({"span", LengthText(m.nominal.span * scale, metric)});
  if (!helical) tags.data.push_back({"pin-diameter", LengthText(m.pinSize, metric)});
  if (m.pinsServe) tags.data.push_back({"over-pins", LengthText(m.nominal.overPins * scale, metric)});
  for (std::size_t i = 0; i < m.cut.size(); ++i) {
    // Indexing cutTeeth by m.cut's size holds because MeasureAll pushes exactly one measurement
    // per cut tooth.
    const std::string& key = cutTeeth[i].key;
    tags.data.push_back({"chordal-thickness-" + key, LengthText(m.cut[i].chordalThickness * scale, metric)});
    tags.data.push_back({"chordal-addendum-" + key, LengthText(m.cut[i].chordalAddendum * scale, metric)});
    if (m.nominal.spanOnFlank) tags.data.push_back({"span-" + key, LengthText(m.cut[i].span * scale, metric)});
    if (m.pinsServe) tags.data.push_back({"over-pins-" + key, LengthText(m.cut[i].overPins * scale, metric)});
  }
  return tags;
}

// Value columns right-aligned, each as wide as its widest text.
std::vector<double> ColumnWidths(const Row& heading, const std::vector<Row>& rows) {
  // There is one width per heading value, and each row has the same count, nominal plus one per
  // tool. Column 0 is measured bold because it is drawn bold.
  std::vector<double> widths(heading.values.size(), 0);
  for (const Row& r : rows) {
    for (std::size_t i = 0; i < r.values.size(); ++i) {
      widths[i] = std::max(widths[i], TextWidth(r.values[i], i == 0 ? BoldFont() : BodyFont()));
    }
  }
  for (std::size_t i = 0; i < heading.values.size(); ++i) {
    widths[i] = std::max(widths[i], TextWidth(heading.values[i], SmallFont()));
  }
  return widths;
}

constexpr double kRowHeight = 4.2, kColumnGap = 3;
// The table at most half a page wide; the notes beside it where there is
// room, else below it.
constexpr double kTableWidth = 92, kNotesGap = 6;

// Where the table and the notes go within a block `width` wide.
struct MeasuringLayout {
  double tableWidth = 0, rowHeight = 0, notesWidth = 0, title = 0, height = 0;
  bool notesBeside = false;
  std::vector<Label> notes;
};

MeasuringLayout LayOutMeasuring(const std::vector<Row>& rows, const std::vector<double>& columnWidths,
                                const std::vector<std::string>& notes, double width) {
  MeasuringLayout l;
  // The table never exceeds kTableWidth, even in a wider block.
  l.tableWidth = std::min(width, kTableWidth);
  // Figures too long to stand beside their names stand under them.
  double rowWidth = 0;
  for (const Row& r : rows) rowWidth = std::max(rowWidth, TextWidth(r.name, BodyFont()));
  for (double columnWidth : columnWidths) rowWidth += kColumnGap + columnWidth;
  // If the widest name plus every column and its gap exceed the table width, each row takes two
  // heights. With names 40 wide and three 20-wide columns, 40 + 3 × 23 = 109 > 92, so rows are 8.4
  // high.
  l.rowHeight = rowWidth > l.tableWidth ? 2 * kRowHeight : kRowHeight;
  // At least 60 must remain beside the table. A width of 180 leaves 180 − 92 − 6 = 82, so the
  // notes go beside it; 150 leaves 52, so they go below at full width.
  l.notesBeside = width - l.tableWidth - kNotesGap >= 60;
  l.notesWidth = l.notesBeside ? width - l.tableWidth - kNotesGap : width;
  double notesHeight = 0;
  for (const std::string& note : notes) {
    l.notes.push_back(Label{WrapText(note, SmallFont(), l.notesWidth), SmallFont()});
    notesHeight += l.notes.back().Height() + 0.7;
  }
  // Takes back the gap added after the last note; MeasuringNotes always gives three notes.
  notesHeight -= 0.7;
  // The column headings stand on the title's line.
  l.title = LineHeight(BoldFont());
  const double tableHeight = l.title + l.rowHeight * static_cast<double>(rows.size());
  // Beside, the block is as tall as the taller of the table and the notes under the title line.
  // Below, the notes follow the table after a 0.9 gap.
  l.height = l.notesBeside ? std::max(tableHeight, l.title + notesHeight) : tableHeight + 0.9 + notesHeight;
  return l;
}

void DrawMeasuring(Canvas& canvas, const Box& box, const MeasuringLayout& l, const Row& heading,
                   const std::vector<Row>& rows, const std::vector<double>& columnWidths) {
  Label{{"Measuring"}, BoldFont()}.Draw(canvas, Point{box.left, box.top});
  std::vector<double> rights(columnWidths.size());
  double right = box.left + l.tableWidth;
  // Right edges are set from the table's right edge leftward, so the last tool column sits flush
  // with it.
  for (std::size_t i = columnWidths.size(); i-- > 0;) {
    rights[i] = right;
    right -= columnWidths[i] + kColumnGap;
  }
  // The headings stand on the title's baseline, which is taken from the bold title font though
  // they are drawn small.
  const double headingBaseline = box.top + kFontAscent * BoldFont().size;
  for (std::size_t i = 0; i < heading.values.size(); ++i) {
    canvas.Text(Point{rights[i], headingBaseline}, heading.values[i], TextAnchor::End, SmallFont());
  }
  double y = box.top + l.title;
  for (const Row& r : rows) {
    const double baseline = y + kFontAscent * BodyFont().size;
    canvas.Text(Point{box.left, baseline}, r.name, TextAnchor::Start, BodyFont());
    for (std::size_t i = 0; i < r.values.size(); ++i) {
      // The offset is zero for single rows and one row height when rows are doubled, so the
      // figures stand under their name.
      canvas.Text(Point{rights[i], baseline + l.rowHeight - kRowHeight}, r.values[i], TextAnchor::End,
                  i == 0 ? BoldFont() : BodyFont());
    }
    y += l.rowHeight;
  }
  const double notesLeft = l.notesBeside ? box.left + l.tableWidth + kNotesGap : box.left;
  // These gaps, 0.9 and 0.7, must match LayOutMeasuring's, or the drawing outgrows the height it
  // reported.
  y = l.notesBeside ? box.top + l.title : y + 0.9;
  for (const Label& label : l.notes) {
    label.Draw(canvas, Point{notesLeft, y});
    y += label.Height() + 0.7;
  }
}

}  // namespace

long double UsualPinSize(const SheetCalculation& sheet, std::size_t gear) {
  const CalcState& form = sheet.gears.at(gear).form;
  // The size is printed and read back, so the figure over pins is worked for the pin exactly as
  // the page prints it.
  return ReadNumber(LengthText(CheckedMul(kUsualPinDiameter, form.outputPerModule), sheet.entries.metric), '.');
}

void CheckPinFits(const SheetCalculation& sheet, long double pin) {
  const bool metric = sheet.entries.metric;
  for (std::size_t gear = 0; gear < sheet.gears.size(); ++gear) {
    const CalcState& form = sheet.gears[gear].form;
    // Helical gears are skipped even for an absurd pin, since no pins are placed on them.
    if (sheet.gears[gear].helical) continue;  // its page gives no figure over pins
    // A pin as wide as the gear that is too big says so for every larger
    // one: there the placing loses its digits and might say they drop too deep.
    const long double gearWide = CheckedMul(CheckedMul(2.0L, InvoluteFlankOf(form).tipRadius), form.outputPerModule);
    const PinSeat gearWideSeat = pin > gearWide ? SeatOf(form, gearWide) : PinSeat::OnFlanks;
    const bool tooBigAnyway = gearWideSeat == PinSeat::AboveTip || gearWideSeat == PinSeat::AbovePoint;
    std::string problem;
    try {
      const ToothMeasurement m = Measure(form, tooBigAnyway ? gearWide : pin, 0);
      problem = SeatProblem(m.pinSeat);
      if (m.pinSeat == PinSeat::AbovePoint) {
        problem +=
            ", at a blank diameter of " + WithUnit(CheckedMul(2 * m.flankEndRadius, form.outputPerModule), metric);
      }
    } catch (const CalcError&) {
      // Only pins beyond all reason overflow the placing.
      problem = SeatProblem(PinSeat::AboveTip);
    }
    if (problem.empty()) continue;
    std::string size = WithUnit(pin, metric);
    // A size with no nonzero digit was rounded to nothing at the printed decimals, so it is stated
    // as under one step.
    if (size.find_first_of("123456789") == std::string::npos) {
      size = std::string("under ") + (metric ? "0.001 mm" : "0.0001 inch");
    }
    // std::invalid_argument makes main report it as a usage error with status 2; the first gear
    // that fails ends the check.
    throw std::invalid_argument("--pin: on the " + ShortText(GearTeethOf(form)) + "-tooth gear, pins of " + size + " " +
                                problem + "; pins of about " + WithUnit(UsualPinSize(sheet, gear), metric) + " serve");
  }
}

MeasuringBlock MeasuringBlockOf(const PageData& d, const std::optional<long double>& pin,
                                const std::vector<CutTooth>& cutTeeth, double width) {
  const CalcState& form = d.gear.form;
  const bool helical = d.gear.helical.has_value();
  // The usual size is worked per gear from d.index, so each page of a sheet may get its own.
  Measured m = MeasureAll(form, pin ? *pin : UsualPinSize(d.sheet, d.index), cutTeeth);
  if (helical) TakeHelicalSpan(m, d.gear);
  const Row heading = HeadingRow(cutTeeth);
  const std::vector<Row> rows = FigureRows(m, form.outputPerModule, d.metric, helical);
  const std::vector<double> columnWidths = ColumnWidths(heading, rows);
  const MeasuringLayout layout =
      LayOutMeasuring(rows, columnWidths, MeasuringNotes(d, pin.has_value(), m, cutTeeth), width);
  const Tags tags = MeasuringTags(m, cutTeeth, form.outputPerModule, d.metric, helical);
  // Everything is captured by value so the closure outlives this call. The drawing is wrapped in a
  // group carrying the tags.
  return MeasuringBlock{layout.height, [=](Canvas& canvas, const Box& box) {
                          canvas.BeginGroup(tags);
                          DrawMeasuring(canvas, box, layout, heading, rows, columnWidths);
                          canvas.EndGroup();
                        }};
}
