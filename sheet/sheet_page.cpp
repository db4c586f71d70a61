#include "sheet/sheet_page.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/checked_math.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/tool_placement.h"
#include "sheet/flank_detail.h"
#include "sheet/gear_view.h"

namespace {

void DrawHeading(Canvas& canvas, const PageData& d) {
  const SheetEntries& e = d.sheet.entries;
  canvas.Text(Point{kMargin, 19}, PageTitle(d.sheet, d.index), TextAnchor::Start, TitleFont());
  std::string entries = "Pitch mode: Pres. Angle " + e.angle + ", Teeth " + e.teeth;
  if (!e.pairTeeth.empty()) entries += " and " + e.pairTeeth + " (Gear Pair)";
  entries += std::string(", ") + (e.isModule ? "Module " : "DP ") + e.pitch + ", " + (e.metric ? "Metric" : "Inch") +
             ", Flycut " + (e.flycut ? "on" : "off") + ".";
  canvas.Text(Point{kMargin, 25.5}, entries, TextAnchor::Start, SmallFont());
  std::string page = "Page " + std::to_string(d.index + 1) + " of " + std::to_string(d.sheet.gears.size());
  if (d.sheet.gears.size() > 1) page += d.index == 0 ? ": first gear of the pair" : ": second gear of the pair";
  canvas.Text(Point{kPageWidth - kMargin, 25.5}, page, TextAnchor::End, SmallFont());
}

// The window's result fields for this gear, caption and text as it shows them.
void DrawResults(Canvas& canvas, const PageData& d) {
  const GearTexts& t = d.gear.texts;
  const bool fly = d.sheet.entries.flycut;
  std::vector<std::pair<std::string, std::string>> rows = {
      {"Pres. Angle", d.sheet.angleText},
      {d.sheet.entries.isModule ? "Module" : "DP", d.sheet.pitchText},
      {CaptionOf("Rack Pitch", d.metric), d.sheet.rackPitchText},
      {CaptionOf("Blank Diameter", d.metric), t.blankDiameter},
      {CaptionOf("PCD", d.metric), t.pcd},
      {CaptionOf("Cut Depth", d.metric), t.cutDepth},
      {CaptionOf("Button Diameter", d.metric), t.buttonDiameter},
      {CaptionOf(fly ? "Axial Infeed" : "Button Centres", d.metric), t.buttonCentres},
      {CaptionOf("Cutter Thickness", d.metric), t.cutterThickness},
      {CaptionOf(fly ? "Radial Infeed" : "Form Tool Depth", d.metric), t.toolDepth},
  };
  if (d.sheet.gears.size() > 1) rows.push_back({CaptionOf("Centers", d.metric), d.sheet.centresText});
  const double top = 33;
  const double rowHeight = 4.6;
  const std::size_t perColumn = (rows.size() + 1) / 2;
  const double columnWidth = (kPageWidth - 2 * kMargin - 10) / 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double left = kMargin + static_cast<double>(i / perColumn) * (columnWidth + 10);
    const double y = top + static_cast<double>(i % perColumn) * rowHeight;
    canvas.Text(Point{left, y}, rows[i].first, TextAnchor::Start, BodyFont());
    canvas.Text(Point{left + columnWidth, y}, Trimmed(rows[i].second), TextAnchor::End, BoldFont());
    canvas.Line(Point{left, y + 1.2}, Point{left + columnWidth, y + 1.2}, Pen{"#d0d0d0", 0.12, {}, "none"});
  }
}

void DrawCheckText(Canvas& canvas, const PageData& d, Point at, const ProfileCheck* check) {
  double y = at.y;
  auto line = [&](const std::string& text, const Font& font) {
    canvas.Text(Point{at.x, y}, text, TextAnchor::Start, font);
    y += font.size * 1.45;
  };
  const long double scale = d.gear.form.UnitScale;
  line("Profile check", BoldFont());
  if (check == nullptr) {
    line("No tool to check.", BodyFont());
  } else {
    line("The flank the tool cuts against the true", SmallFont());
    line("involute, along the involute's normal:", SmallFont());
    line("+ where the tool takes away more, - where", SmallFont());
    line("it leaves material standing.", SmallFont());
    y += 1;
    line("Largest " + SignedLength(check->largestDeviation * scale, d.metric) + " " + d.unit, BoldFont());
    line("at radius " + Trimmed(ResultText(ResultField::Length, check->radiusOfLargest * scale, d.metric)) + " " +
             d.unit,
         BodyFont());
    line("On the pitch circle " + SignedLength(check->pitchDeviation * scale, d.metric) + " " + d.unit, BoldFont());
    line("(" + NumberText(static_cast<double>(check->largestDeviation), 4) + " and " +
             NumberText(static_cast<double>(check->pitchDeviation), 4) + " module)",
         SmallFont());
    line("Checked from radius " + Trimmed(ResultText(ResultField::Length, check->flank.startRadius * scale, d.metric)) +
             (check->flank.baseRadius >= check->flank.rootRadius ? " (base circle)" : " (root circle)"),
         SmallFont());
    line("to " + Trimmed(ResultText(ResultField::Length, check->flank.tipRadius * scale, d.metric)) + " (tip circle).",
         SmallFont());
  }
  if (d.sheet.contactRatio) {
    y += 2;
    const long double ratio = *d.sheet.contactRatio;
    const std::size_t other = d.index == 0 ? 1 : 0;
    line("Contact ratio of the pair", BoldFont());
    line("with the " + ShortText(d.sheet.gears[other].form.Teeth) + "-tooth gear at " + Trimmed(d.sheet.angleText) +
             "\u00B0: " + Trimmed(WriteNumber(ratio, 0, 3)),
         BodyFont());
    switch (VerdictOf(ratio)) {
      case ContactVerdict::Smooth:
        line("1.2 or more: the pair runs smoothly.", SmallFont());
        break;
      case ContactVerdict::Rough:
        line("Below 1.2: the pair will not run smoothly.", SmallFont());
        break;
      case ContactVerdict::LosesContact:
        line("Below 1: the teeth lose contact.", SmallFont());
        break;
    }
  }
}

}  // namespace

std::optional<DrawingScale> ChooseScale(double widthAtFullSize, double heightAtFullSize, double frameWidth,
                                        double frameHeight, double cutterThicknessAtFullSize) {
  auto fits = [&](double ratio) {
    return widthAtFullSize * ratio <= frameWidth && heightAtFullSize * ratio <= frameHeight;
  };
  if (cutterThicknessAtFullSize < 10) {
    for (double ratio : {10.0, 5.0, 2.0}) {
      if (fits(ratio)) return DrawingScale{ratio};
    }
  }
  for (double ratio : {1.0, 0.5, 0.2}) {
    if (fits(ratio)) return DrawingScale{ratio};
  }
  return std::nullopt;
}

std::string PageTitle(const SheetCalculation& sheet, std::size_t gear) {
  const CalcState& s = sheet.gears.at(gear).form;
  std::string title = "Form tool for " + ShortText(s.Teeth) + " teeth, " +
                      (sheet.entries.isModule ? "module " : "diametral pitch ") + ShortText(s.PitchVal) + ", " +
                      ShortText(CheckedDiv(s.PresAngle, kPiOver180)) + "\u00B0 pressure angle";
  return title;
}

void DrawSheetPage(Canvas& canvas, const SheetCalculation& sheet, std::size_t gear) {
  const SheetGear& g = sheet.gears.at(gear);
  const bool metric = sheet.entries.metric;
  const PageData d{sheet, g, gear, metric, metric ? 1.0 : 25.4, metric ? "mm" : "inch"};
  DrawHeading(canvas, d);
  DrawResults(canvas, d);

  const Frame main{kMargin, 66, kPageWidth - 2 * kMargin, 136};
  const Frame detail{kMargin, 210, 98, 75};
  // Buttons that overlap leave no tool: the page says so and draws none.
  std::optional<FormToolGeometry> tool;
  try {
    CalcState inModuleUnits = g.form;
    inModuleUnits.UnitScale = 1;
    tool = ToolGeometryOf(inModuleUnits);
  } catch (const std::domain_error&) {
    canvas.Rectangle(Point{main.left, main.top}, main.width, main.height, FramePen());
    canvas.Text(Point{main.left + 6, main.top + 12}, "The buttons overlap at this angle and tooth count, so no",
                TextAnchor::Start, BodyFont());
    canvas.Text(Point{main.left + 6, main.top + 17}, "two-button form tool cuts this space: nothing is drawn.",
                TextAnchor::Start, BodyFont());
  }
  std::optional<ProfileCheck> check;
  if (tool) {
    check = CheckFormToolProfile(g.form);
    DrawMainView(canvas, d, main, *tool, *check);
  }
  if (check) DrawFlankDetail(canvas, d, detail, *check);
  DrawCheckText(canvas, d, Point{detail.Right() + 6, detail.top + 1}, check ? &*check : nullptr);
  canvas.Text(
      Point{kMargin, kPageHeight - 6},
      "Print at 100 % (actual size) on A4; check the scale bar with a rule before laying a tool on the drawing.",
      TextAnchor::Start, SmallFont());
}
