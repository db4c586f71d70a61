#include "sheet/fitted_tool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/checked_math.h"
#include "calc/flycut_infeed.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "sheet/drafting.h"
#include "sheet/rating_text.h"
#include "sheet/sheet_calculation.h"

namespace {

std::optional<long double> MateTeeth(const PageData& d) {
  if (d.sheet.gears.size() < 2) return std::nullopt;
  return d.sheet.gears[d.index == 0 ? 1 : 0].form.Teeth;
}

// A length of the tool as the window writes it, without padding.
std::string LengthText(const PageData& d, long double inModuleUnits) {
  return Trimmed(ResultText(ResultField::Length, inModuleUnits * d.gear.form.UnitScale, d.metric));
}

// The coarsest class the three figures reach: the flank's class.
std::string ClassSentence(const PageFit& fit) {
  if (!fit.classes.covered) return "ISO 1328-1 does not cover this gear: the figures are given without a class.";
  return ClassSentence(fit.askedDiameter ? "These buttons" : "The fitted buttons", true, CoarsestOf(fit.classes));
}

std::string DepthSentence(const PageData& d, const PageFit& fit) {
  std::string text = "Tooth thickness on the pitch circle " + LengthAndMicrons(d, fit.ThicknessChange(), true) +
                     " from both flanks (+ thicker); ";
  if (!fit.depthCorrection) return text + "no depth within two modules gives the nominal thickness.";
  const std::string amount = LengthText(d, fabsl(*fit.depthCorrection));
  if (amount.find_first_of("123456789") == std::string::npos) {
    return text + "that is the nominal thickness within the last decimal of the depth.";
  }
  return text + "for the nominal thickness cut " + amount + " " + d.unit +
         (*fit.depthCorrection > 0 ? " deeper." : " shallower.");
}

}  // namespace

PageFit FitForPage(const PageData& d, const ProfileRating* classic, std::optional<long double> askedDiameter) {
  PageFit fit;
  fit.askedDiameter = askedDiameter;
  const CalcState& form = d.gear.form;
  const long double scale = form.UnitScale;
  InvoluteFlank flank;
  ActiveProfile active;
  FittedButtons fitted;
  try {
    flank = InvoluteFlankOf(form);
    active = ActiveProfileOf(flank, MateTeeth(d));
    fitted = askedDiameter ? FitButtonsOfDiameter(flank, active, CheckedDiv(*askedDiameter, scale))
                           : FitButtons(flank, active, ClassicButtonTool(form));
  } catch (const std::exception&) {
    return fit;
  }
  if (!fitted.found) return fit;
  fit.found = true;
  fit.classicKept = fitted.classicKept;

  const long double moduleMm = ModuleMillimetres(d.sheet.kind, form.PitchVal);
  const long double diameterMm = truncl(form.Teeth) * moduleMm;
  auto useClassic = [&] {
    fit.classicKept = true;
    fit.tool = ClassicButtonTool(form);
    fit.rating = *classic;
  };
  if (fitted.classicKept && classic != nullptr && !askedDiameter) {
    useClassic();
  } else {
    // The figures as printed, and the tool they make: what is rated is what
    // the machinist reads off the page.
    const int decimals = FormatOf(ResultField::Length, d.metric).decimals;
    const long double step = powl(10.0L, -decimals) / scale;
    const ButtonTool onGrid = BestOnGrid(fitted.tool, step, askedDiameter.has_value(), SampleFlank(flank, active, 97));
    fit.tool = ButtonTool{
        askedDiameter ? onGrid.buttonDiameter : ReadNumber(LengthText(d, onGrid.buttonDiameter), '.') / scale,
        ReadNumber(LengthText(d, onGrid.buttonCentres), '.') / scale,
        ReadNumber(LengthText(d, onGrid.toolDepth), '.') / scale};
    try {
      fit.rating = RateButtonTool(fit.tool, flank, active);
    } catch (const std::exception&) {
      fit.rating.reset();
    }
    // Rounded, a tool that only just beat the classic one may fall behind it.
    if (!askedDiameter && classic != nullptr && (!fit.rating || fit.rating->figures.total >= classic->figures.total)) {
      useClassic();
    }
  }
  fit.diameterText = LengthText(d, fit.tool.buttonDiameter);
  fit.centresText = LengthText(d, fit.tool.buttonCentres);
  fit.depthText = LengthText(d, fit.tool.toolDepth);
  if (d.sheet.entries.flycut) {
    // A flycutter's circle in place of the buttons: its infeeds, as the
    // window gives them for the classic tool.
    try {
      const FlycutInfeeds infeeds =
          FlycutInfeedsOf(fit.tool.buttonDiameter, fit.tool.buttonCentres, fit.tool.toolDepth);
      fit.axialInfeedText = LengthText(d, infeeds.axial);
      fit.radialInfeedText = LengthText(d, infeeds.radial);
    } catch (const std::exception&) {
      fit.axialInfeedText = fit.radialInfeedText = "none";
    }
  }
  if (fit.rating) {
    const ProfileFigures& f = fit.rating->figures;
    fit.classes = ClassesOf(Microns(d, f.total), Microns(d, f.form), Microns(d, f.slope), moduleMm, diameterMm);
  }
  try {
    fit.depthCorrection = DepthCorrectionOf(fit.tool, flank);
  } catch (const std::exception&) {
    fit.depthCorrection.reset();
  }
  return fit;
}

std::string FittedBlockHeading(const PageFit& fit) { return fit.askedDiameter ? "Your buttons" : "Fitted buttons"; }

SheetBlock FittedToolBlock(const PageData& d, const PageFit& fit, double width) {
  std::vector<std::pair<std::string, Font>> paragraphs = {{FittedBlockHeading(fit), BoldFont()}};
  const std::string asked = fit.askedDiameter ? LengthText(d, *fit.askedDiameter / d.gear.form.UnitScale) : "";
  if (!fit.found) {
    paragraphs.push_back(
        {fit.askedDiameter
             ? "No two-button tool with buttons of " + asked + " " + d.unit +
                   " can be made to cut this flank: wherever a button of that size meets the involute, it "
                   "cannot reach both the tool's tip line and its side face, or it leaves no tip between the "
                   "buttons."
             : "No fitted tool for this gear: no button circle that meets the involute makes a tool.",
         SmallFont()});
  } else if (!fit.rating) {
    paragraphs.push_back({std::string(fit.askedDiameter ? "The flank your buttons cut" : "The fitted tool's flank") +
                              " cannot be rated: no figures for it.",
                          SmallFont()});
  } else {
    std::string intro;
    if (fit.askedDiameter) {
      intro = "Your buttons of " + asked + " " + d.unit + ", centres and depth fitted for the least F\u03B1";
    } else if (fit.classicKept) {
      intro = "The classic buttons already give the least F\u03B1 of any that meet the involute";
    } else {
      intro = "Button size, centres and depth fitted for the least F\u03B1";
    }
    paragraphs.push_back({intro + " over the same range; the tool made as the one above (tip on the root circle, as "
                                  "thick).",
                          SmallFont()});
    const std::string lengths = d.sheet.entries.flycut
                                    ? "Button Diameter " + fit.diameterText + ", Axial Infeed " + fit.axialInfeedText +
                                          ", Radial Infeed " + fit.radialInfeedText
                                    : "Button Diameter " + fit.diameterText + ", Button Centres " + fit.centresText +
                                          ", Form Tool Depth " + fit.depthText;
    paragraphs.push_back({lengths + " (" + d.unit + ")", BoldFont()});
    const ProfileFigures& f = fit.rating->figures;
    auto figure = [&](const std::string& name, long double value, bool withSign, const std::optional<int>& reached) {
      std::string text = LengthAndMicrons(d, value, withSign);
      text = text.substr(text.find('(') + 1);
      text.pop_back();
      const std::string rank = ClassText(fit.classes, reached);
      return name + " " + text + (rank.empty() ? "" : " " + rank);
    };
    paragraphs.push_back({figure("F\u03B1", f.total, false, fit.classes.total) + ", " +
                              figure("ff\u03B1", f.form, false, fit.classes.form) + ", " +
                              figure("fH\u03B1", f.slope, true, fit.classes.slope) + ".",
                          BodyFont()});
    paragraphs.push_back({ClassSentence(fit), BoldFont()});
    paragraphs.push_back({DepthSentence(d, fit), SmallFont()});
  }
  std::vector<Label> labels;
  double height = 0;
  for (const auto& [text, font] : paragraphs) {
    labels.push_back(Label{WrapText(text, font, width), font});
    height += labels.back().Height() + (labels.size() == paragraphs.size() ? 0 : 0.9);
  }
  return SheetBlock{height, [labels](RecordingCanvas& canvas, const Box& box) {
                      double y = box.top;
                      for (const Label& label : labels) {
                        label.Draw(canvas, Point{box.left, y});
                        y += label.Height() + 0.9;
                      }
                    }};
}

Tags ToolTags(const std::string& id, const std::string& diameter, const std::string& centres, const std::string& depth,
              const std::string& totalMicrons) {
  Tags tags{id, {{"button-diameter", diameter}, {"button-centres", centres}, {"tool-depth", depth}}};
  if (!totalMicrons.empty()) tags.data.push_back({"f-alpha-um", totalMicrons});
  return tags;
}

SheetBlock Grouped(SheetBlock block, const Tags& tags) {
  return SheetBlock{block.height, [draw = block.draw, tags](RecordingCanvas& canvas, const Box& box) {
                      canvas.BeginGroup(tags);
                      draw(canvas, box);
                      canvas.EndGroup();
                    }};
}
