/*
 * Fits a two-button form tool to the page gear's flank, rounds its figures to the window's printed
 * decimals, rates the rounded tool, and turns the result into a text block for the page.
 * FitForPage runs the fit through FitButtonsFor and then either keeps the classic tool or rounds
 * the fitted one with AsPrinted and rates it. It then fills in the printed texts, classes and
 * depth correction with SetPrintedFigures. FittedToolBlock reads the resulting PageFit. It prints
 * either the reason from NoFittedFigures or the rated paragraphs. Grouped and ToolTags wrap any
 * block in a tagged canvas group.
 */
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

// The mate is the sheet's other gear: index 0 takes gear 1, and any other index takes gear 0. A
// single-gear sheet has no mate.
std::optional<long double> MateTeeth(const PageData& d) {
  if (d.sheet.gears.size() < 2) return std::nullopt;
  return d.sheet.gears[d.index == 0 ? 1 : 0].form.teeth;
}

// A length of the tool as the window writes it, without padding.
std::string LengthText(const PageData& d, long double inModuleUnits) {
  // Module units are turned into the sheet's unit before formatting. For example, 0.5 module units
  // at an outputPerModule of 2 prints as the text of 1.
  return Trimmed(ResultText(ResultField::Length, inModuleUnits * d.gear.form.outputPerModule, d.metric));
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
  // No nonzero digit in the printed amount means the correction rounds to zero at the window's
  // decimals, so no deeper or shallower cut is worth naming.
  if (amount.find_first_of("123456789") == std::string::npos) {
    return text + "that is the nominal thickness within the last decimal of the depth.";
  }
  // A positive correction means cutting deeper, matching the sign convention of
  // PageFit::depthCorrection.
  return text + "for the nominal thickness cut " + amount + " " + d.unit +
         (*fit.depthCorrection > 0 ? " deeper." : " shallower.");
}

// The flank, the range rated and the buttons fitted to it; false where the
// flank or the fit cannot be worked out.
bool FitButtonsFor(const PageData& d, std::optional<long double> askedDiameter, InvoluteFlank& flank,
                   ActiveProfile& active, FittedButtons& fitted) {
  const CalcState& form = d.gear.form;
  try {
    flank = InvoluteFlankOf(form);
    // With no mate on the sheet, the mate's shift is taken as 0.
    const long double mateShift = d.sheet.gears.size() > 1 ? d.sheet.gears[d.index == 0 ? 1 : 0].form.shiftModules : 0;
    active = ActiveProfileOf(flank, MateTeeth(d), mateShift);
    // The asked diameter arrives in the sheet's unit and is divided into module units. Any throw
    // from this division, the flank or the fit is caught below.
    fitted = askedDiameter ? FitButtonsOfDiameter(flank, active, CheckedDiv(*askedDiameter, form.outputPerModule))
                           : FitButtons(flank, active, ClassicButtonTool(form));
  } catch (const std::exception&) {
    // Any failure here is reported to FitForPage the same way as no tool found.
    return false;
  }
  return fitted.found;
}

// The figures as printed, and the tool they make: what is rated is what
// the machinist reads off the page.
ButtonTool AsPrinted(const PageData& d, const ButtonTool& tool, bool diameterAsked, const InvoluteFlank& flank,
                     const ActiveProfile& active) {
  const long double scale = d.gear.form.outputPerModule;
  const int decimals = FormatOf(ResultField::Length, d.metric).decimals;
  // One unit of the last printed decimal, in module units. For example, 3 decimals at an
  // outputPerModule of 2 gives 0.001 / 2 = 0.0005.
  const long double step = powl(10.0L, -decimals) / scale;
  // The grid search is rated against 97 samples of the active flank.
  const ButtonTool onGrid = BestOnGrid(tool, step, diameterAsked, SampleFlank(flank, active, 97));
  // Each figure is written as text and read back, so the tool rated is exactly the one printed. An
  // asked diameter is kept as given, since the machinist chose it.
  return ButtonTool{
      diameterAsked ? onGrid.buttonDiameter : ReadNumber(LengthText(d, onGrid.buttonDiameter), '.') / scale,
      ReadNumber(LengthText(d, onGrid.buttonCentres), '.') / scale,
      ReadNumber(LengthText(d, onGrid.toolDepth), '.') / scale};
}

// A flycutter's circle in place of the buttons: its infeeds, as the
// window gives them for the classic tool.
void SetFlycutInfeeds(const PageData& d, PageFit& fit) {
  try {
    const FlycutInfeeds infeeds = FlycutInfeedsOf(fit.tool.buttonDiameter, fit.tool.buttonCentres, fit.tool.toolDepth);
    fit.axialInfeedText = LengthText(d, infeeds.axial);
    fit.radialInfeedText = LengthText(d, infeeds.radial);
  } catch (const std::exception&) {
    // If the flycut infeeds cannot be worked out, both infeed fields read "none" on the page.
    fit.axialInfeedText = fit.radialInfeedText = "none";
  }
}

// The rounded tool's figures and classes, and the depth that gives the
// nominal thickness.
void SetPrintedFigures(const PageData& d, PageFit& fit, const InvoluteFlank& flank) {
  const CalcState& form = d.gear.form;
  fit.diameterText = LengthText(d, fit.tool.buttonDiameter);
  fit.centresText = LengthText(d, fit.tool.buttonCentres);
  fit.depthText = LengthText(d, fit.tool.toolDepth);
  if (d.sheet.entries.flycut) SetFlycutInfeeds(d, fit);
  // Classes are only worked out for a rated tool; without a rating they keep their defaults.
  if (fit.rating) {
    const long double moduleMm = ModuleMillimetres(d.sheet.kind, form.pitch);
    const long double diameterMm = ReferenceDiameterMm(form, moduleMm);
    const ProfileFigures& f = fit.rating->figures;
    fit.classes = ClassesOf(Microns(d, f.total), Microns(d, f.form), Microns(d, f.slope), moduleMm, diameterMm);
  }
  try {
    // A failed depth correction leaves the field empty, which DepthSentence reports as no depth
    // within two modules.
    fit.depthCorrection = DepthCorrectionOf(fit.tool, flank);
  } catch (const std::exception&) {
    fit.depthCorrection.reset();
  }
}

// The paragraphs of a fitted tool that could be rated.
std::vector<std::pair<std::string, Font>> RatedParagraphs(const PageData& d, const PageFit& fit,
                                                          const std::string& asked, bool fittedFirst) {
  std::vector<std::pair<std::string, Font>> paragraphs;
  std::string intro;
  if (fit.askedDiameter) {
    intro = "Your buttons of " + asked + " " + d.unit + ", centres and depth fitted for the least F\u03B1";
  } else if (fit.classicKept) {
    intro = "The classic buttons already give the least F\u03B1 of any that meet the involute";
  } else {
    intro = "Button size, centres and depth fitted for the least F\u03B1";
  }
  // Put first, this block stands above the classic tool's.
  paragraphs.push_back({intro + " over the same range; the tool made as " +
                            (fittedFirst ? "the classic one in Profile check" : "the one above") +
                            " (tip on the root circle, as thick).",
                        SmallFont()});
  const std::string lengths = d.sheet.entries.flycut
                                  ? "Button Diameter " + fit.diameterText + ", Axial Infeed " + fit.axialInfeedText +
                                        ", Radial Infeed " + fit.radialInfeedText
                                  : "Button Diameter " + fit.diameterText + ", Button Centres " + fit.centresText +
                                        ", Form Tool Depth " + fit.depthText;
  paragraphs.push_back({lengths + " (" + d.unit + ")", BoldFont()});
  // This dereference is reached only when NoFittedFigures returned empty, which requires
  // fit.rating to be set.
  const ProfileFigures& f = fit.rating->figures;
  auto figure = [&](const std::string& name, long double value, bool withSign, const std::optional<int>& reached) {
    std::string text = LengthAndMicrons(d, value, withSign);
    // These two lines keep the text between the first '(' and the final character, which is the
    // bracketed part of LengthAndMicrons' output.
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
  return paragraphs;
}

// The block's paragraphs: its heading, then the tool or why there is none.
std::vector<std::pair<std::string, Font>> FittedParagraphs(const PageData& d, const PageFit& fit, bool fittedFirst) {
  std::vector<std::pair<std::string, Font>> paragraphs = {{FittedBlockHeading(fit), BoldFont()}};
  // The asked diameter is held in the sheet's unit, so it is divided back into module units before
  // LengthText scales it again.
  const std::string asked = fit.askedDiameter ? LengthText(d, *fit.askedDiameter / d.gear.form.outputPerModule) : "";
  // A non-empty reason replaces the tool's figures entirely.
  if (const std::string missing = NoFittedFigures(d, fit); !missing.empty()) {
    paragraphs.push_back({missing, SmallFont()});
  } else {
    for (auto& paragraph : RatedParagraphs(d, fit, asked, fittedFirst)) paragraphs.push_back(std::move(paragraph));
  }
  return paragraphs;
}

}  // namespace

PageFit FitForPage(const PageData& d, const ProfileRating* classic, std::optional<long double> askedDiameter) {
  PageFit fit;
  fit.askedDiameter = askedDiameter;
  const CalcState& form = d.gear.form;
  InvoluteFlank flank;
  ActiveProfile active;
  FittedButtons fitted;
  // On an early return, found stays false and rating stays empty. NoFittedFigures then explains
  // why nothing is printed.
  if (!FitButtonsFor(d, askedDiameter, flank, active, fitted)) return fit;
  fit.found = true;
  fit.classicKept = fitted.classicKept;
  // This lambda dereferences classic, so both callers check it against nullptr first.
  auto useClassic = [&] {
    fit.classicKept = true;
    fit.tool = ClassicButtonTool(form);
    fit.rating = *classic;
  };
  // The classic tool is kept unrounded only for the buttons the fit itself chose. An asked
  // diameter is always rounded and rated on its own.
  if (fitted.classicKept && classic != nullptr && !askedDiameter) {
    useClassic();
  } else {
    fit.tool = AsPrinted(d, fitted.tool, askedDiameter.has_value(), flank, active);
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
  // This runs on both paths, so the texts always describe fit.tool, whether fitted or classic.
  SetPrintedFigures(d, fit, flank);
  return fit;
}

std::string FittedBlockHeading(const PageFit& fit) { return fit.askedDiameter ? "Your buttons" : "Fitted buttons"; }

std::string NoFittedFigures(const PageData& d, const PageFit& fit) {
  const std::string asked = fit.askedDiameter ? LengthText(d, *fit.askedDiameter / d.gear.form.outputPerModule) : "";
  // Without a found tool, the message depends on whether the machinist fixed the button size.
  if (!fit.found) {
    return fit.askedDiameter ? "No two-button tool with buttons of " + asked + " " + d.unit +
                                   " can be made to cut this flank: wherever a button of that size meets the involute, "
                                   "it cannot reach both the tool's tip line and its side face, or it leaves no tip "
                                   "between the buttons."
                             : "No fitted tool for this gear: no button circle that meets the involute makes a tool.";
  }
  // A tool was found but its flank could not be rated.
  if (!fit.rating) {
    return std::string(fit.askedDiameter ? "The flank your buttons cut" : "The fitted tool's flank") +
           " cannot be rated: no figures for it.";
  }
  return "";
}

SheetBlock FittedToolBlock(const PageData& d, const PageFit& fit, double width, bool fittedFirst) {
  const std::vector<std::pair<std::string, Font>> paragraphs = FittedParagraphs(d, fit, fittedFirst);
  std::vector<Label> labels;
  double height = 0;
  for (const auto& [text, font] : paragraphs) {
    labels.push_back(Label{WrapText(text, font, width), font});
    // The 0.9 gap is counted between paragraphs but not after the last one, so the block's height
    // ends at the last label.
    height += labels.back().Height() + (labels.size() == paragraphs.size() ? 0 : 0.9);
  }
  // The labels are captured by value, so the draw function still owns the wrapped text after the
  // paragraphs go out of scope.
  return SheetBlock{height, [labels](Canvas& canvas, const Box& box) {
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
  // F_alpha is tagged only when its text is non-empty, so an unrated tool's group carries the
  // three lengths alone.
  if (!totalMicrons.empty()) tags.data.push_back({"f-alpha-um", totalMicrons});
  return tags;
}

SheetBlock Grouped(SheetBlock block, const Tags& tags) {
  // The wrapped block's draw function is copied in and run between BeginGroup and EndGroup.
  // Everything it draws lands inside the tagged group, and the height is unchanged.
  return SheetBlock{block.height, [draw = block.draw, tags](Canvas& canvas, const Box& box) {
                      canvas.BeginGroup(tags);
                      draw(canvas, box);
                      canvas.EndGroup();
                    }};
}
