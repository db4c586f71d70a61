#include "sheet/sheet_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "calc/checked_math.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/indexing_text.h"
#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/pointed_teeth.h"
#include "calc/profile_class.h"
#include "calc/profile_rating.h"
#include "calc/result_text.h"
#include "calc/tool_placement.h"
#include "calc/undercut_guard.h"
#include "sheet/fitted_tool.h"
#include "sheet/flank_detail.h"
#include "sheet/gear_view.h"
#include "sheet/helix_block.h"
#include "sheet/measuring_block.h"
#include "sheet/page_layout.h"
#include "sheet/profile_chart.h"
#include "sheet/rating_text.h"

namespace {

// ---- Blocks: the page is a stack of these, each as tall as its contents

// A block of known height that draws itself into a box of the given width.
struct Block {
  double height = 0;
  std::function<void(Canvas&, const Box&)> draw;
  std::string name = {};  // the part's name in the page plan
};

Block Named(Block block, const std::string& name) {
  block.name = name;
  return block;
}

// Paragraphs of running text, each wrapped to `width` in its own font.
Block TextBlock(const std::vector<std::pair<std::string, Font>>& paragraphs, double width) {
  std::vector<Label> labels;
  double height = 0;
  for (const auto& [text, font] : paragraphs) {
    labels.push_back(Label{WrapText(text, font, width), font});
    height += labels.back().Height() + (&text == &paragraphs.back().first ? 0 : kParagraphGap);
  }
  return Block{height, [labels](Canvas& canvas, const Box& box) {
                 double y = box.top;
                 for (const Label& label : labels) {
                   label.Draw(canvas, Point{box.left, y});
                   y += label.Height() + kParagraphGap;
                 }
               }};
}

// ---- The page plan: each part measured and given its box before anything is drawn

// A part of a page in its place: the box it fills and how to draw it there;
// for a view, how its labels are laid out.
struct PlacedPart {
  std::string name;
  Box box;
  std::function<void(Canvas&)> draw;
  std::function<std::vector<PlacedLabel>()> labels = {};
};

// A page's parts in the order they are drawn.
using PagePlan = std::vector<PlacedPart>;

PlacedPart Placed(const Block& block, const Box& box) {
  return PlacedPart{block.name, box, [draw = block.draw, box](Canvas& canvas) { draw(canvas, box); }};
}

// Blocks one under another from `top`, `gap` apart; returns the bottom.
double Stack(PagePlan& plan, const std::vector<Block>& blocks, double left, double top, double width, double gap) {
  double y = top;
  for (const Block& block : blocks) {
    plan.push_back(Placed(block, Box{left, y, left + width, y + block.height}));
    y += block.height + gap;
  }
  return y - gap;
}

void DrawPlan(Canvas& canvas, const PagePlan& plan) {
  for (const PlacedPart& part : plan) part.draw(canvas);
}

double StackHeight(const std::vector<Block>& blocks, double gap) {
  double height = 0;
  for (const Block& block : blocks) height += block.height + gap;
  return blocks.empty() ? 0 : height - gap;
}

// ---- Page parts

// An entry as the calculation read it, not as typed: "1.000" is 1.
std::string AsRead(const std::string& entry) {
  const long double value = ReadNumber(entry, '.');
  std::string result = GeneralText(value, 10);
  if (result.find_first_of("eE") != std::string::npos) {
    // Far from 1: plain digits, as many decimals as the number needs.
    result = Trimmed(WriteNumber(value, 0, fabsl(value) < 1 ? 12 : 0));
    if (result.find('.') != std::string::npos) {
      while (result.back() == '0') result.pop_back();
      if (result.back() == '.') result.pop_back();
    }
  }
  return result;
}

// Whose teeth the raised angle frees of undercut: a pair's angle is raised
// for the gear of fewer teeth, which on its mate's page is named.
std::string RaisedFor(const PageData& d) {
  if (d.sheet.gears.size() < 2) return "the teeth are";
  const long double mateTeeth = GearTeethOf(d.sheet.gears[d.index == 0 ? 1 : 0].form);
  const long double entered = CheckedMul(ReadNumber(d.sheet.entries.angle, '.'), kPiOver180);
  // This gear alone would have needed less: the mate set the angle.
  if (NoUndercut(entered, d.gear.form.teeth) < d.gear.form.pressureAngleRadians) {
    return "the " + ShortText(mateTeeth) + "-tooth mate is";
  }
  return "the teeth are";
}

// What the machinist must know before cutting, in words across the page.
std::vector<std::string> Warnings(const PageData& d) {
  std::vector<std::string> warnings;
  const long double entered = ReadNumber(d.sheet.entries.angle, '.');
  const long double used = CheckedDiv(d.gear.form.pressureAngleRadians, kPiOver180);
  if (used > entered * (1 + 1e-12L)) {
    warnings.push_back("Pres. Angle raised from " + AsRead(d.sheet.entries.angle) + " to " + ShortText(used) +
                       "\u00B0 so that " + RaisedFor(d) + " free of undercut: this gear will not mesh with " +
                       AsRead(d.sheet.entries.angle) + "\u00B0 gears.");
  }
  if (d.sheet.shifted)
    warnings.insert(warnings.end(), d.sheet.shifted->warnings.begin(), d.sheet.shifted->warnings.end());
  if (const std::optional<PointedTeeth> pointed = PointedTeethOf(d.gear.form)) {
    warnings.push_back("Pointed teeth: " +
                       PointedTeethText(*pointed, d.gear.form.outputPerModule, d.metric, d.unit,
                                        Trimmed(d.gear.texts.Of(Result::BlankDiameter))) +
                       ".");
  }
  return warnings;
}

// The angle kept: the shifts, what the gear meshes with and, for a pair,
// where the housing's centres stand.
std::vector<std::string> ShiftStatement(const PageData& d) {
  const ShiftedGears& shifted = *d.sheet.shifted;
  const bool pair = d.sheet.gears.size() > 1;
  const long double own = d.index == 0 ? shifted.shift : shifted.pairShift;
  const std::string angle = AsRead(d.sheet.entries.angle);
  std::string line = "Profile shift " + FixedText(own, 4) + " module";
  if (pair) line += ", the mate's " + FixedText(d.index == 0 ? shifted.pairShift : shifted.shift, 4);
  line += ": keeps " + angle + " degrees: meshes with standard " + angle + " degree gears.";
  std::vector<std::string> lines = {line};
  if (pair) {
    lines.push_back("Working centre distance " +
                    Trimmed(ResultText(ResultField::Length, shifted.workingCentres, d.metric)) + " " + d.unit +
                    " at a working pressure angle of " + FixedText(shifted.workingAngleDegrees, 4) +
                    "\u00B0; both tips are cut " + FixedText(shifted.tipShortening, 4) + " module lower.");
  }
  if (own != 0) {
    lines.push_back(
        "The classic button formula holds for unshifted teeth only: the buttons, centres and depth are fitted to the "
        "shifted space.");
  }
  return lines;
}

// The SVG group that carries the shifts for a reader of the page.
Tags ShiftTags(const PageData& d) {
  const ShiftedGears& shifted = *d.sheet.shifted;
  Tags tags{"profile-shift", {}};
  // As the options name them: the first gear's and the second's, on either page.
  tags.data.push_back({"shift", FixedText(shifted.shift, 4)});
  if (d.sheet.gears.size() > 1) {
    tags.data.push_back({"pair-shift", FixedText(shifted.pairShift, 4)});
    tags.data.push_back({"working-angle", FixedText(shifted.workingAngleDegrees, 4)});
    tags.data.push_back({"centres", Trimmed(ResultText(ResultField::Length, shifted.workingCentres, d.metric))});
  }
  return tags;
}

// Where a page stands in the sheet, as its heading says.
struct PagePlace {
  std::size_t number = 1, count = 1;  // from 1
  bool continuation = false;          // continues page number - 1
  // The sheet's headings set tight, to spare a gear a continuation page:
  // the warnings a size smaller, so that one a word too long for its line
  // takes one line, and the page number in the footer, so that the entries
  // take the whole width.
  bool tight = false;
};

// "Page 2 of 3: second gear of the pair".
Label PageNumberLabel(const PageData& d, const PagePlace& place) {
  std::string page = "Page " + std::to_string(place.number) + " of " + std::to_string(place.count);
  if (d.sheet.gears.size() > 1) page += d.index == 0 ? ": first gear of the pair" : ": second gear of the pair";
  return Label{{page}, SmallFont()};
}

// The title a page stands under: its gear's, "continued" on the page that
// carries the gear's boxes.
std::string TitleOfPage(const SheetCalculation& sheet, std::size_t gear, bool continuation) {
  return PageTitle(sheet, gear) + (continuation ? ", continued" : "");
}

// Title, entries, page number and the warnings under them, across the top of the page.
PlacedPart HeadingPart(const PageData& d, const PagePlace& place) {
  const SheetEntries& e = d.sheet.entries;
  const Label title{WrapText(TitleOfPage(d.sheet, d.index, place.continuation), TitleFont(), kContentWidth),
                    TitleFont()};
  double y = kMargin + title.Height() + 1.5;
  std::string entries = place.continuation ? "Continued from page " + std::to_string(place.number - 1) + ". " : "";
  entries += (e.pitchOrigin.empty() ? "Pitch mode" : e.pitchOrigin) + ": Pres. Angle " + AsRead(e.angle) + ", Teeth " +
             AsRead(e.teeth);
  if (!e.pairTeeth.empty()) entries += " and " + AsRead(e.pairTeeth) + " (Gear Pair)";
  entries += std::string(", ") + (e.isModule ? "Module " : "DP ") + AsRead(e.pitch) + ", " +
             (e.metric ? "Metric" : "Inch") + ", Flycut " + (e.flycut ? "on" : "off");
  if (d.gear.helical) entries += ", Helix " + AsRead(e.helix) + " " + HandWord(e.hand);
  entries += ".";
  const Label pageLabel = place.tight ? Label{{}, SmallFont()} : PageNumberLabel(d, place);
  const double entriesWidth = place.tight ? kContentWidth : kContentWidth - pageLabel.Width() - 4;
  const Label entriesLabel{WrapText(entries, SmallFont(), entriesWidth), SmallFont()};
  const double entriesTop = y;
  y += std::max(entriesLabel.Height(), pageLabel.Height());
  // What the machinist must know before cutting, in words across the page.
  const Font warningFont{place.tight ? LabelFont().size : BoldFont().size, true, kWarningInk};
  std::vector<std::pair<Label, double>> warnings;  // each with its top
  for (const std::string& warning : Warnings(d)) {
    warnings.push_back({Label{WrapText(warning, warningFont, kContentWidth), warningFont}, y + 1.5});
    y += 1.5 + warnings.back().first.Height();
  }
  std::vector<std::pair<Label, double>> shiftLines;  // each with its top
  if (d.sheet.shifted) {
    for (const std::string& line : ShiftStatement(d)) {
      shiftLines.push_back({Label{WrapText(line, SmallFont(), kContentWidth), SmallFont()}, y + 1.5});
      y += 1.5 + shiftLines.back().first.Height();
    }
  }
  const std::optional<Tags> shiftTags = d.sheet.shifted ? std::optional<Tags>(ShiftTags(d)) : std::nullopt;
  return PlacedPart{"heading", Box{kMargin, kMargin, kPageWidth - kMargin, y}, [=](Canvas& canvas) {
                      title.Draw(canvas, Point{kMargin, kMargin});
                      entriesLabel.Draw(canvas, Point{kMargin, entriesTop});
                      pageLabel.Draw(canvas, Point{kPageWidth - kMargin - pageLabel.Width(), entriesTop});
                      for (const auto& [label, top] : warnings) label.Draw(canvas, Point{kMargin, top});
                      if (!shiftTags) return;
                      canvas.BeginGroup(*shiftTags);
                      for (const auto& [label, top] : shiftLines) label.Draw(canvas, Point{kMargin, top});
                      canvas.EndGroup();
                    }};
}

// The window's result fields for this gear, caption and text as it shows
// them, in two columns from `top`; the tool's fields only when there is a
// tool.
PlacedPart ResultsPart(const PageData& d, double top, bool withTool) {
  const GearTexts& t = d.gear.texts;
  const bool fly = d.sheet.entries.flycut;
  std::vector<std::pair<std::string, std::string>> rows = {
      {ResultCaption(Result::Angle, fly), d.sheet.Text(Result::Angle)},
      {d.sheet.entries.isModule ? "Module" : "DP", d.sheet.Text(Result::Pitch)},
      {CaptionOf(ResultCaption(Result::RackPitch, fly), d.metric), d.sheet.Text(Result::RackPitch)},
  };
  for (const Result result : kListedLengths) {
    if (result == Result::ButtonDiameter && !withTool) break;  // the tool's lengths follow
    rows.push_back({CaptionOf(ResultCaption(result, fly), d.metric), t.Of(result)});
  }
  if (d.sheet.gears.size() > 1)
    rows.push_back(
        {CaptionOf(ResultCaption(Result::CentreDistance, fly), d.metric), d.sheet.Text(Result::CentreDistance)});
  const double rowHeight = kResultRowHeight;
  // Three columns: a pair's eleven fields stand four deep, leaving the main view the room.
  constexpr double kResultsColumnWidth = (kContentWidth - 2 * kColumnGap) / 3;
  const std::size_t perColumn = (rows.size() + 2) / 3;
  const double first = top + kFontAscent * BodyFont().size;
  const double bottom = first + static_cast<double>(perColumn - 1) * rowHeight + 1.2;
  return PlacedPart{"results", Box{kMargin, top, kPageWidth - kMargin, bottom}, [=](Canvas& canvas) {
                      for (std::size_t i = 0; i < rows.size(); ++i) {
                        const double left =
                            kMargin + static_cast<double>(i / perColumn) * (kResultsColumnWidth + kColumnGap);
                        const double y = first + static_cast<double>(i % perColumn) * rowHeight;
                        canvas.Text(Point{left, y}, rows[i].first, TextAnchor::Start, BodyFont());
                        // The last column's right edge is the margin itself, not a sum that may pass it.
                        const double right = std::min(left + kResultsColumnWidth, kPageWidth - kMargin);
                        canvas.Text(Point{right, y}, Trimmed(rows[i].second), TextAnchor::End, BoldFont());
                        canvas.Line(Point{left, y + 1.2}, Point{right, y + 1.2}, RowRulePen());
                      }
                    }};
}

// ---- The profile rating

// The gear's one rating, every block of the page drawn from it: the
// flank's figures against the mate (or why there are none) and the whole
// flank as the same measurement sees it.
struct PageRating {
  std::optional<ProfileRating> rating;
  ProfileClasses classes;
  long double moduleMm = 0, diameterMm = 0;
  ProfileCheck check;         // no samples where the flank cannot be followed
  long double sapRadius = 0;  // 0 without a rating
};

PageRating RateThisGear(const PageData& d) {
  PageRating r;
  const CalcState& form = d.gear.form;
  r.check.flank = InvoluteFlankOf(form);
  try {
    if (d.sheet.gears.size() > 1) {
      const CalcState& mate = d.sheet.gears[d.index == 0 ? 1 : 0].form;
      r.rating = RateFormToolProfile(form, mate.teeth, mate.shiftModules);
    } else {
      r.rating = RateFormToolProfile(form);
    }
    r.sapRadius = RadiusAtRoll(r.rating->flank, r.rating->active.startRoll);
  } catch (const std::exception&) {
    r.rating.reset();  // the page says the flank cannot be rated
  }
  try {
    r.check = SurfaceProfile(r.check.flank, ToolCut(ToolGeometryInModuleUnits(form), r.check.flank), r.sapRadius);
  } catch (const std::exception&) {
    r.check.samples.clear();  // the tool is drawn without its flank
  }
  if (!r.rating) return r;
  r.moduleMm = ModuleMillimetres(d.sheet.kind, form.pitch);
  r.diameterMm = ReferenceDiameterMm(form, r.moduleMm);
  const ProfileFigures& f = r.rating->figures;
  r.classes = ClassesOf(Microns(d, f.total), Microns(d, f.form), Microns(d, f.slope), r.moduleMm, r.diameterMm);
  return r;
}

// Why ISO 1328-1 leaves the gear out, in the pitch system the sheet is in.
std::string NotCoveredText(const PageData& d, const PageRating& r) {
  const bool moduleInRange = r.moduleMm >= kLeastModuleMm && r.moduleMm <= kLargestModuleMm;
  auto mm = [](long double value) { return Trimmed(WriteNumber(value, 0, value < 1 ? 1 : 0)); };
  // Thousands grouped as the page writes them elsewhere: 10,000.
  auto grouped = [](std::string digits) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
      digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
  };
  std::string why;
  if (!moduleInRange) {
    why = d.sheet.entries.isModule
              ? "it covers modules of " + mm(kLeastModuleMm) + " to " + mm(kLargestModuleMm) + " mm"
              : "it covers diametral pitches of " + ShortText(kMmPerInch / kLeastModuleMm) + " to " +
                    ShortText(kMmPerInch / kLargestModuleMm);
  } else {
    const std::string range = "of " + mm(kLeastDiameterMm) + " to " + grouped(mm(kLargestDiameterMm)) + " mm";
    why = d.metric ? "it covers reference diameters " + range
                   : "it covers pitch diameters of " + ShortText(kLeastDiameterMm / kMmPerInch) + " to " +
                         NumberText(static_cast<double>(kLargestDiameterMm / kMmPerInch), 0) + " inch (" +
                         range.substr(3) + ")";
  }
  return "ISO 1328-1 does not cover this gear (" + why + "): the figures are given without a class.";
}

// A figure of the rating as the block lists it.
struct FigureRow {
  std::string name, value, rank;
};

std::vector<FigureRow> FigureRowsOf(const PageData& d, const PageRating& r) {
  const ProfileFigures& f = r.rating->figures;
  return {
      {FigureName(ProfileFigure::Total), LengthAndMicrons(d, f.total, false), ClassText(r.classes, r.classes.total)},
      {FigureName(ProfileFigure::Form), LengthAndMicrons(d, f.form, false), ClassText(r.classes, r.classes.form)},
      {FigureName(ProfileFigure::Slope), LengthAndMicrons(d, f.slope, true), ClassText(r.classes, r.classes.slope)},
  };
}

// The rows from `top`, the values right-aligned before the widest class text; returns the bottom.
double DrawFigureRows(Canvas& canvas, const std::vector<FigureRow>& rows, const Box& box, double top) {
  double rankWidth = 0;
  for (const FigureRow& row : rows) rankWidth = std::max(rankWidth, TextWidth(row.rank, BodyFont()));
  rankWidth += 3;
  double y = top;
  for (const FigureRow& row : rows) {
    const double baseline = y + kFontAscent * BodyFont().size;
    canvas.Text(Point{box.left, baseline}, row.name, TextAnchor::Start, BodyFont());
    canvas.Text(Point{box.right - rankWidth, baseline}, row.value, TextAnchor::End, BoldFont());
    if (!row.rank.empty()) canvas.Text(Point{box.right, baseline}, row.rank, TextAnchor::End, BodyFont());
    y += kFigureRowHeight;
  }
  return y;
}

// What the figures measure: the flank against the involute from the SAP.
std::string RatingIntro(const PageData& d) {
  const std::string mate =
      d.sheet.gears.size() > 1
          ? "the " + ShortText(GearTeethOf(d.sheet.gears[d.index == 0 ? 1 : 0].form)) + "-tooth gear's tip"
          : "the basic rack's tip";
  return "The flank the tool cuts against the true involute, along its normal (+ where the tool takes away more), "
         "from the SAP (where " +
         mate + " first meets it) to the tip, rated without the last 8 % toward the tip.";
}

std::string ThicknessSentence(const PageData& d, const PageRating& r) {
  return fabsl(Microns(d, r.rating->thicknessChange)) < kLeastMicrons
             ? "Tooth thickness on the pitch circle changed by less than 0.05 \u00B5m from both flanks."
             : "Tooth thickness on the pitch circle " + LengthAndMicrons(d, r.rating->thicknessChange, true) +
                   " from both flanks (+ thicker).";
}

Block ProfileRatingBlock(const PageData& d, const PageRating& r) {
  if (!r.rating) {
    return TextBlock({{"Profile check", BoldFont()},
                      {"No profile rating for this gear: along some of the involute's normals the flank the "
                       "tool cuts is not met, so no deviation can be measured there. The tool above is as "
                       "the window gives it.",
                       SmallFont()}},
                     kColumnWidth);
  }
  const std::string sentence =
      r.classes.covered ? ClassSentence("This tool", false, CoarsestOf(r.classes)) : NotCoveredText(d, r);
  const Label intro{WrapText(RatingIntro(d), SmallFont(), kColumnWidth), SmallFont()};
  const Label sentenceLabel{WrapText(sentence, BoldFont(), kColumnWidth), BoldFont()};
  const Label thicknessLabel{WrapText(ThicknessSentence(d, r), BodyFont(), kColumnWidth), BodyFont()};
  const std::vector<FigureRow> rows = FigureRowsOf(d, r);
  const double title = LineHeight(BoldFont());
  const double height = title + intro.Height() + kParagraphGap + kFigureRowHeight * static_cast<double>(rows.size()) +
                        kParagraphGap + sentenceLabel.Height() + kParagraphGap + thicknessLabel.Height();
  return Block{height, [=](Canvas& canvas, const Box& box) {
                 Label{{"Profile check"}, BoldFont()}.Draw(canvas, Point{box.left, box.top});
                 double y = box.top + title;
                 intro.Draw(canvas, Point{box.left, y});
                 y = DrawFigureRows(canvas, rows, box, y + intro.Height() + kParagraphGap) + kParagraphGap;
                 sentenceLabel.Draw(canvas, Point{box.left, y});
                 y += sentenceLabel.Height() + kParagraphGap;
                 thicknessLabel.Draw(canvas, Point{box.left, y});
               }};
}

// The classic tool's rating and the fitted buttons beside it, each an SVG
// group carrying its figures as printed.
Block ClassicToolBlock(const PageData& d, const PageRating& r) {
  const CalcState& form = d.gear.form;
  auto text = [&](long double length) { return Trimmed(ResultText(ResultField::Length, length, d.metric)); };
  const Block block = ProfileRatingBlock(d, r);
  const SheetBlock grouped =
      Grouped(SheetBlock{block.height, block.draw},
              ToolTags("classic-tool", text(ButtonDiameterLength(form)), text(ButtonCentresLength(form)),
                       text(FormToolDepthLength(form)), r.rating ? MicronsText(d, r.rating->figures.total) : ""));
  return Block{grouped.height, grouped.draw};
}

Block FittedBlock(const PageData& d, const PageFit& fit, bool fittedFirst) {
  const SheetBlock block = FittedToolBlock(d, fit, kColumnWidth, fittedFirst);
  Tags tags = fit.found && fit.rating ? ToolTags("fitted-tool", fit.diameterText, fit.centresText, fit.depthText,
                                                 MicronsText(d, fit.rating->figures.total))
                                      : Tags{"fitted-tool", {}};
  if (d.sheet.entries.flycut && !tags.data.empty()) {
    tags.data.push_back({"axial-infeed", fit.axialInfeedText});
    tags.data.push_back({"radial-infeed", fit.radialInfeedText});
  }
  const SheetBlock grouped = Grouped(block, tags);
  return Block{grouped.height, grouped.draw};
}

// ---- Indexing

// The box: each setting the solver gives, its paragraphs wrapped to the page's width.
Block IndexingBlock(const PageData& d, const DividingHead& head, double width) {
  std::vector<std::string> paragraphs;
  try {
    const std::int64_t teeth = static_cast<std::int64_t>(truncl(GearTeethOf(d.gear.form)));
    paragraphs = IndexingParagraphs(SolveIndexing(teeth, head.ratio, head.plates), head.plates);
  } catch (const std::exception& error) {
    paragraphs = {std::string("No indexing for this gear: ") + error.what() + "."};
  }
  std::vector<std::pair<std::string, Font>> texts = {{"Indexing", BoldFont()}};
  for (const std::string& paragraph : paragraphs) texts.push_back({paragraph, SmallFont()});
  return TextBlock(texts, width);
}

std::string WithUnitText(long double length, const PageData& d) { return LengthText(length, d.metric) + " " + d.unit; }

std::vector<Block> ContactRatioBlocks(const PageData& d) {
  if (!d.sheet.contactRatio) return {};
  const long double ratio = *d.sheet.contactRatio;
  const std::size_t other = d.index == 0 ? 1 : 0;
  std::string verdict;
  // A pointed tooth or one no tool can cut does not make the ratio the blanks promise.
  std::string trouble;
  for (const SheetGear& gear : d.sheet.gears) {
    const std::string teeth = ShortText(GearTeethOf(gear.form));
    if (!TwoButtonToolFor(gear.form).exists) {
      trouble = "no two-button form tool can cut the " + teeth + "-tooth gear";
    } else if (PointedTeethOf(gear.form)) {
      trouble = "the " + teeth + "-tooth gear's teeth are pointed";
    }
    if (!trouble.empty()) break;
  }
  switch (VerdictOf(ratio)) {
    case ContactVerdict::Smooth:
      verdict = trouble.empty() ? "1.2 or more: the pair runs smoothly."
                                : "1.2 or more by the blanks, but " + trouble + ": the pair may not run smoothly.";
      break;
    case ContactVerdict::Rough:
      verdict = "Below 1.2: the pair will not run smoothly.";
      break;
    case ContactVerdict::LosesContact:
      verdict = "Below 1: the teeth lose contact.";
      break;
  }
  const std::string mate = "with the " + ShortText(GearTeethOf(d.sheet.gears[other].form)) + "-tooth gear";
  const std::string figure = "\u00B0: " + Trimmed(WriteNumber(ratio, 0, 3));
  if (d.sheet.transverseWorkingAngle) {
    // Helical teeth roll on each other in the transverse plane; the helix
    // adds more along the face, which only the user's face width sets.
    return {TextBlock(
        {{"Contact ratio of the pair", BoldFont()},
         {mate + ", transverse, at " + FixedText(*d.sheet.transverseWorkingAngle, 3) + figure, BodyFont()},
         {verdict + " The helix adds an overlap of 1 for each " + WithUnitText(*d.sheet.faceWidthPerOverlap, d) +
              " of face width (\u03C0 mn / sin \u03B2): add it for the whole contact ratio.",
          SmallFont()}},
        kColumnWidth)};
  }
  return {TextBlock({{"Contact ratio of the pair", BoldFont()},
                     {mate + " at " +
                          (d.sheet.shifted ? FixedText(d.sheet.shifted->workingAngleDegrees, 3)
                                           : Trimmed(d.sheet.Text(Result::Angle))) +
                          figure,
                      BodyFont()},
                     {verdict, SmallFont()}},
                    kColumnWidth)};
}

// The Helix box of a helical gear, none for a spur gear.
std::vector<Block> HelixBlocks(const PageData& d, const PageSettings& settings, double width, bool toolDrawn) {
  if (!d.gear.helical) return {};
  const HelixTrain train = HelixTrainOf(d, settings.changeGears);
  const Block block = TextBlock(HelixParagraphs(d, train, settings.changeGears, toolDrawn), width);
  const SheetBlock grouped = Grouped(SheetBlock{block.height, block.draw}, HelixTags(d, train));
  return {Block{grouped.height, grouped.draw, "helix"}};
}

Block LegendBlock(const std::vector<LegendEntry>& entries) {
  const Font font = SmallFont();
  constexpr double kSample = 7, kIndent = 8.5;
  std::vector<Label> labels;
  double height = LineHeight(BoldFont());
  for (const LegendEntry& entry : entries) {
    labels.push_back(Label{WrapText(entry.text, font, kColumnWidth - kIndent), font});
    height += labels.back().Height() + 0.7;
  }
  return Block{height, [entries, labels](Canvas& canvas, const Box& box) {
                 Label{{"Lines of the drawing"}, BoldFont()}.Draw(canvas, Point{box.left, box.top});
                 double y = box.top + LineHeight(BoldFont());
                 for (std::size_t i = 0; i < entries.size(); ++i) {
                   const double middle = y + kFontAscent * labels[i].font.size * 0.6;
                   canvas.Line(Point{box.left, middle}, Point{box.left + kSample, middle}, entries[i].pen);
                   labels[i].Draw(canvas, Point{box.left + kIndent, y});
                   y += labels[i].Height() + 0.7;
                 }
               }};
}

// The figures to measure the cut teeth by; as each tool cuts them where its flank is rated.
Block MeasuringBlockFor(const PageData& d, const PageSettings& settings, const PageRating* rating, const PageFit* fit,
                        double width) {
  std::vector<CutTooth> cut;
  if (rating && rating->rating) {
    cut.push_back(CutTooth{"Classic", "classic", "as the classic tool cuts it", "Profile check",
                           rating->rating->thicknessChange});
  }
  if (fit && fit->found && fit->rating) {
    // The machinist's own buttons are theirs, not fitted: they may cut far
    // worse than the classic tool. The data keys stay the fitted tool's.
    const std::string block = FittedBlockHeading(*fit);
    cut.push_back(fit->askedDiameter
                      ? CutTooth{block, "fitted", "as your buttons cut it", block, fit->ThicknessChange()}
                      : CutTooth{"Fitted", "fitted", "as the fitted buttons cut it", block, fit->ThicknessChange()});
  }
  const MeasuringBlock block = MeasuringBlockOf(d, settings.pinDiameter, cut, width);
  return Block{block.height, block.draw};
}

// The bottom line of every page; on a tight sheet's pages, the page number at its right.
PlacedPart FooterPart(bool scaleBar, const PageData& d, const PagePlace& place) {
  const std::string text = scaleBar ? "Print at 100 % (actual size) on A4; check the scale bar with a rule before "
                                      "laying a tool on the drawing."
                                    : "Print at 100 % (actual size) on A4.";
  const Label pageLabel = place.tight ? PageNumberLabel(d, place) : Label{{}, SmallFont()};
  const double width = place.tight ? kContentWidth - pageLabel.Width() - 4 : kContentWidth;
  const Label footer{WrapText(text, SmallFont(), width), SmallFont()};
  const double top = kPageHeight - kMargin - footer.Height();
  return PlacedPart{"footer", Box{kMargin, top, kPageWidth - kMargin, kPageHeight - kMargin},
                    [footer, pageLabel, top](Canvas& canvas) {
                      footer.Draw(canvas, Point{kMargin, top});
                      if (!pageLabel.lines.empty()) {
                        pageLabel.Draw(canvas, Point{kPageWidth - kMargin - pageLabel.Width(), top});
                      }
                    }};
}

// The Indexing box across the page, just above the footer; returns its top.
double PlanIndexing(PagePlan& plan, const PageData& d, const PageSettings& settings, double footerTop) {
  if (!settings.indexing) return footerTop;
  const Block block = Named(IndexingBlock(d, *settings.indexing, kContentWidth), "indexing");
  const double top = footerTop - kBlockGap - block.height;
  plan.push_back(Placed(block, Box{kMargin, top, kPageWidth - kMargin, footerTop - kBlockGap}));
  return top;
}

PagePlan PlanNoToolPage(const PageData& d, const PagePlace& place, const std::string& whyNot,
                        const PageSettings& settings) {
  PagePlan plan{HeadingPart(d, place)};
  plan.push_back(ResultsPart(d, plan.back().box.bottom + 4, false));
  const double top = plan.back().box.bottom + 6;
  const Block why = TextBlock(
      {{"No two-button form tool can cut this gear", BoldFont()},
       {"The tool cannot be made: " + whyNot + ".", BodyFont()},
       {"So this page gives the blank's figures only: no tool, no button sizes, no drawing to scale.", BodyFont()}},
      kContentWidth - 8);
  const double bottom = top + 4 + why.height;
  const Box frame{kMargin, top, kMargin + kContentWidth, bottom + 4};
  plan.push_back(PlacedPart{"no tool", frame, [why, top, bottom, frame](Canvas& canvas) {
                              why.draw(canvas, Box{kMargin + 4, top + 4, kMargin + 4 + kContentWidth - 8, bottom});
                              canvas.Rectangle(Point{frame.left, frame.top}, frame.Width(), frame.Height(), FramePen());
                            }});
  // Below the frame: the pair's contact ratio, the Measuring box, then the Indexing box across the page.
  std::vector<Block> pair = ContactRatioBlocks(d);
  for (Block& block : pair) block.name = "contact ratio";
  for (const Block& block : HelixBlocks(d, settings, kColumnWidth, false)) pair.insert(pair.begin(), block);
  double pairBottom = pair.empty() ? bottom + 4 : Stack(plan, pair, kMargin, bottom + 12, kColumnWidth, kBlockGap);
  pairBottom = Stack(plan, {Named(MeasuringBlockFor(d, settings, nullptr, nullptr, kContentWidth), "measuring")},
                     kMargin, pairBottom + 8, kContentWidth, kBlockGap);
  plan.push_back(FooterPart(false, d, place));
  if (settings.indexing) {
    Stack(plan, {Named(IndexingBlock(d, *settings.indexing, kContentWidth), "indexing")}, kMargin, pairBottom + 8,
          kContentWidth, kBlockGap);
  }
  return plan;
}

// The Measuring and Indexing boxes of a gear whose own page is short of
// room, laid out as the no-tool page lays them out.
PagePlan PlanContinuationPage(const PageData& d, const PagePlace& place, const PageSettings& settings,
                              const PageRating& rating, const PageFit& fit) {
  PagePlan plan{HeadingPart(d, place)};
  const double top = plan.back().box.bottom + 6;
  const double bottom = Stack(plan, {Named(MeasuringBlockFor(d, settings, &rating, &fit, kContentWidth), "measuring")},
                              kMargin, top, kContentWidth, kBlockGap);
  plan.push_back(FooterPart(false, d, place));
  if (settings.indexing) {
    Stack(plan, {Named(IndexingBlock(d, *settings.indexing, kContentWidth), "indexing")}, kMargin, bottom + 8,
          kContentWidth, kBlockGap);
  }
  return plan;
}

// A tool page's plan, and the main view's frame in it.
struct ToolPagePlan {
  PagePlan parts;
  Frame main{};
};

// The main view in its frame with the scale bar in the row under it, and
// beside the bar the labels that found no room in the view.
PlacedPart MainViewPart(const PageData& d, const FormToolGeometry& tool, const ProfileCheck& check, const Frame& main,
                        double scaleRowTop) {
  const auto layOut = [d, tool, &check, main] { return LayOutMainView(d, main, tool, check); };
  return PlacedPart{
      "main view", Box{main.left, main.top, main.Right(), scaleRowTop + kScaleRowHeight},
      [d, layOut, scaleRowTop](Canvas& canvas) {
        const MainViewLayout layout = layOut();
        layout.view.Draw(canvas);
        DrawScaleBar(canvas, d.mmPerUnit, d.unit, layout.scale, Point{kMargin + 2, scaleRowTop + 5.2});
        const std::vector<std::string>& unplaced = layout.unplaced;
        if (unplaced.empty()) return;
        // Beside the scale bar: a dimension is never left out unsaid.
        constexpr double kBarRoom = 80;
        std::string text = "Without room in the view:";
        for (const std::string& label : unplaced) text += " " + label + (&label == &unplaced.back() ? "." : ";");
        TextBlock({{text, SmallFont()}}, kContentWidth - kBarRoom)
            .draw(canvas, Box{kMargin + kBarRoom, scaleRowTop, kPageWidth - kMargin, scaleRowTop + kScaleRowHeight});
      },
      [layOut] { return layOut().view.labels; }};
}

// A view's part: drawn as laid out, its labels given where the page's layout is asked for.
PlacedPart ViewPart(const std::string& name, const Box& box, const std::function<ViewLayout()>& layOut) {
  return PlacedPart{name, box, [layOut](Canvas& canvas) { layOut().Draw(canvas); },
                    [layOut] { return layOut().labels; }};
}

// The flank detail beside the profile chart in `box`, each alone given the
// whole of it where the other is missing.
void PlanDetailAndChart(PagePlan& plan, const PageData& d, const PageRating& rating, const PageFit& fit,
                        const Box& box) {
  double chartLeft = box.left;
  if (!rating.check.samples.empty()) {
    const double detailRight = rating.rating ? box.left + kColumnWidth * 0.5 - 1 : box.right;
    const Box detail{box.left, box.top, detailRight, box.bottom};
    plan.push_back(ViewPart("flank detail", detail, [d, &rating, detail] {
      return LayOutFlankDetail(d, detail, rating.check, rating.sapRadius);
    }));
    chartLeft = detailRight + 2;
  }
  if (!rating.rating) return;
  const Box chart{chartLeft, box.top, box.right, box.bottom};
  plan.push_back(ViewPart("profile chart", chart, [d, &rating, &fit, chart] {
    std::optional<ChartBand> band;
    if (rating.classes.total) {
      const std::optional<ToleranceSize> size = ToleranceSizeOf(rating.moduleMm, rating.diameterMm);
      band =
          ChartBand{*rating.classes.total,
                    static_cast<long double>(ToleranceTenths(ProfileFigure::Total, *rating.classes.total, *size)) / 10};
    }
    return LayOutProfileChart(d, chart, *rating.rating, band, fit.rating && !fit.classicKept ? &*fit.rating : nullptr,
                              fit.askedDiameter ? "your buttons" : "the fitted buttons");
  }));
}

// The bottom of a tool page: the flank detail and the profile chart left, a
// column of text blocks right, the Indexing box across the page below them.
// Each block goes right or under the detail and the chart, whichever way
// makes the bottom lowest, so the main view keeps the room its scale needs;
// each side keeps the blocks' order. The detail and the chart keep 40 mm
// with blocks under them, else 50 mm: 40 mm, all the column would leave
// them, is too short for the detail's labels.
struct BottomBlocks {
  std::vector<Block> column, under;
  double height = 0;
};

BottomBlocks BalanceBottom(const std::vector<Block>& blocks) {
  BottomBlocks best;
  for (unsigned mask = 0; mask < (1u << blocks.size()); ++mask) {
    BottomBlocks split;
    for (std::size_t i = 0; i < blocks.size(); ++i)
      ((mask >> i) & 1u ? split.under : split.column).push_back(blocks[i]);
    if (split.column.empty()) continue;
    const double left = split.under.empty() ? 50 : 40 + StackHeight(split.under, kBlockGap) + kBlockGap;
    split.height = std::max({StackHeight(split.column, kBlockGap), 66.0, left});
    if (best.column.empty() || split.height < best.height) best = std::move(split);
  }
  return best;
}

// `boxesMoved`: the Measuring and Indexing boxes stand on a continuation page.
ToolPagePlan PlanToolPage(const PageData& d, const PagePlace& place, const PageSettings& settings,
                          const PageRating& rating, const PageFit& fit, bool boxesMoved) {
  ToolPagePlan plan;
  PagePlan& parts = plan.parts;
  parts.push_back(HeadingPart(d, place));
  parts.push_back(ResultsPart(d, parts.back().box.bottom + 4, true));
  const double frameTitleTop = parts.back().box.bottom + 4;
  std::vector<Block> column = {Named(ClassicToolBlock(d, rating), "profile check"),
                               Named(FittedBlock(d, fit, settings.fittedFirst), "fitted buttons")};
  if (settings.fittedFirst) std::swap(column[0], column[1]);
  for (const Block& block : HelixBlocks(d, settings, kColumnWidth, true)) column.push_back(block);
  for (const Block& block : ContactRatioBlocks(d)) column.push_back(Named(block, "contact ratio"));
  column.push_back(Named(LegendBlock(MainViewLegend(d, rating.check)), "legend"));
  parts.push_back(FooterPart(true, d, place));
  const double footerTop = parts.back().box.top;
  const double indexingTop = boxesMoved ? footerTop : PlanIndexing(parts, d, settings, footerTop);
  if (!boxesMoved) column.push_back(Named(MeasuringBlockFor(d, settings, &rating, &fit, kColumnWidth), "measuring"));
  const BottomBlocks bottom = BalanceBottom(column);
  const double bottomTop = indexingTop - kBlockGap - bottom.height;
  const double scaleRowTop = bottomTop - 3 - kScaleRowHeight;
  const double frameTop = frameTitleTop + LineHeight(BoldFont());
  plan.main = Frame{kMargin, frameTop, kContentWidth, scaleRowTop - 1.5 - frameTop};

  // A helical gear's space is drawn as the cutter sees it: that of the spur gear of its formative count.
  const Label frameTitle{
      {d.gear.helical
           ? "Form tool in the normal section of a tooth space (a spur gear of " +
                 FixedText(d.gear.helical->virtualTeeth, 3) + " teeth), lengths in " + d.unit
           : "Form tool in a tooth space of the blank, all lengths in " + d.unit + " as the window shows them"},
      BoldFont()};
  parts.push_back(PlacedPart{"main view title", Box{kMargin + 1, frameTitleTop, kPageWidth - kMargin, frameTop},
                             [frameTitle, frameTitleTop](Canvas& canvas) {
                               frameTitle.Draw(canvas, Point{kMargin + 1, frameTitleTop});
                             }});
  parts.push_back(MainViewPart(d, ToolGeometryInModuleUnits(d.gear.form), rating.check, plan.main, scaleRowTop));
  PagePlan sides;
  Stack(sides, bottom.column, kMargin + kColumnWidth + kColumnGap, bottomTop, kColumnWidth, kBlockGap);
  // The left half: the flank detail beside the profile chart, the blocks
  // that went under them below.
  const double detailBottom =
      bottomTop + bottom.height - (bottom.under.empty() ? 0 : StackHeight(bottom.under, kBlockGap) + kBlockGap);
  Stack(sides, bottom.under, kMargin, detailBottom + kBlockGap, kColumnWidth, kBlockGap);
  // Drawn in the blocks' own order, whichever side each went to: a reader
  // of the SVG meets the first tool's figures first.
  for (const Block& block : column) {
    for (PlacedPart& part : sides) {
      if (part.name == block.name) parts.push_back(std::move(part));
    }
  }
  PlanDetailAndChart(parts, d, rating, fit, Box{kMargin, bottomTop, kMargin + kColumnWidth, detailBottom});
  return plan;
}

PageData DataOf(const SheetCalculation& sheet, std::size_t gear) {
  const bool metric = sheet.entries.metric;
  return PageData{sheet,
                  sheet.gears.at(gear),
                  gear,
                  metric,
                  metric ? 1.0 : static_cast<double>(kMmPerInch),
                  metric ? "mm" : "inch"};
}

PagePlace PlaceOf(const std::vector<SheetPage>& pages, std::size_t page, bool tight) {
  return PagePlace{page + 1, pages.size(), pages.at(page).continuation, tight};
}

// Whether the gear's page `page` has its boxes on the page after it.
bool BoxesMoved(const std::vector<SheetPage>& pages, std::size_t page) {
  return page + 1 < pages.size() && pages[page + 1] == SheetPage{pages[page].gear, true};
}

// The plan of page `page` of `pages` for its gear's tool verdict, rating and fit.
PagePlan PlanPage(const SheetCalculation& sheet, const PageSettings& settings, const std::vector<SheetPage>& pages,
                  std::size_t page, bool tight, const TwoButtonTool& verdict, const PageRating& rating,
                  const PageFit& fit) {
  const SheetPage& p = pages.at(page);
  const PageData d = DataOf(sheet, p.gear);
  const PagePlace place = PlaceOf(pages, page, tight);
  if (!verdict.exists) return PlanNoToolPage(d, place, verdict.whyNot, settings);
  if (p.continuation) return PlanContinuationPage(d, place, settings, rating, fit);
  return PlanToolPage(d, place, settings, rating, fit, BoxesMoved(pages, page)).parts;
}

}  // namespace

std::optional<DrawingScale> ChooseScale(double widthAtFullSize, double heightAtFullSize, double frameWidth,
                                        double frameHeight) {
  for (double ratio : kDrawingScales) {
    if (widthAtFullSize * ratio <= frameWidth && heightAtFullSize * ratio <= frameHeight) return DrawingScale{ratio};
  }
  return std::nullopt;
}

std::string PageTitle(const SheetCalculation& sheet, std::size_t gear) {
  const SheetGear& g = sheet.gears.at(gear);
  const CalcState& s = g.form;
  // A helical gear's pitch is the normal one, the cutter's.
  const std::string helix =
      g.helical ? ShortText(g.helical->tableAngle) + "\u00B0 " + HandWord(g.hand) + "-hand helix, normal " : "";
  std::string title = "Form tool for " + ShortText(GearTeethOf(s)) + " teeth, " + helix +
                      (sheet.entries.isModule ? "module " : "diametral pitch ") + ShortText(s.pitch) + ", " +
                      ShortText(CheckedDiv(s.pressureAngleRadians, kPiOver180)) + "\u00B0 pressure angle";
  return title;
}

// A gear's rating and fitted buttons, and the tool they are for.
struct SheetPages::GearWork {
  TwoButtonTool verdict;
  PageRating rating;
  PageFit fit;
};

namespace {

// The classic tool's verdict and rating and the fitted tool of a gear, as its page works them out.
void RateAndFit(const SheetCalculation& sheet, std::size_t gear, const PageSettings& settings, TwoButtonTool& verdict,
                PageRating& rating, PageFit& fit) {
  verdict = TwoButtonToolFor(sheet.gears[gear].form);
  if (!verdict.exists) return;
  const PageData d = DataOf(sheet, gear);
  rating = RateThisGear(d);
  fit = FitForPage(d, rating.rating ? &*rating.rating : nullptr, settings.buttonDiameter);
}

}  // namespace

PrintedFit PrintedFitOf(const SheetCalculation& sheet, std::size_t gear, const PageSettings& settings) {
  TwoButtonTool verdict;
  PageRating rating;
  PageFit fit;
  RateAndFit(sheet, gear, settings, verdict, rating, fit);
  PrintedFit printed;
  if (!verdict.exists) return printed;
  const PageData d = DataOf(sheet, gear);
  printed.yourButtons = fit.askedDiameter.has_value();
  printed.classicKept = fit.classicKept;
  printed.missing = NoFittedFigures(d, fit);
  printed.printed = printed.missing.empty();
  if (rating.rating) printed.classicFAlpha = MicronsText(d, rating.rating->figures.total);
  if (!printed.printed) return printed;
  printed.diameter = fit.diameterText;
  printed.centres = fit.centresText;
  printed.depth = fit.depthText;
  printed.axialInfeed = fit.axialInfeedText;
  printed.radialInfeed = fit.radialInfeedText;
  printed.fittedFAlpha = MicronsText(d, fit.rating->figures.total);
  return printed;
}

SheetPages::SheetPages(const SheetCalculation& sheet, const PageSettings& settings)
    : sheet_(sheet), settings_(settings) {
  CheckDrawableSize(sheet);
  for (std::size_t gear = 0; gear < sheet.gears.size(); ++gear) {
    auto work = std::make_unique<GearWork>();
    RateAndFit(sheet, gear, settings, work->verdict, work->rating, work->fit);
    work_.push_back(std::move(work));
  }
  // The room each page leaves its main view, laid out as if every gear had
  // one page: the total only sets the width of the page number, one digit
  // whichever it is. The headings are set tight only where that spares a
  // continuation page.
  std::vector<SheetPage> single;
  for (std::size_t gear = 0; gear < sheet.gears.size(); ++gear) single.push_back(SheetPage{gear, false});
  const std::vector<SheetPage> ordinary = PagesFor(single);
  if (ordinary.size() > single.size()) {
    tight_ = true;
    pages_ = PagesFor(single);
    if (pages_.size() < ordinary.size()) return;
    tight_ = false;
  }
  pages_ = ordinary;
}

std::vector<SheetPage> SheetPages::PagesFor(const std::vector<SheetPage>& single) const {
  std::vector<SheetPage> pages;
  for (std::size_t gear = 0; gear < single.size(); ++gear) {
    pages.push_back(SheetPage{gear, false});
    if (!work_[gear]->verdict.exists) continue;
    const Frame frame = MainFrameOf(single, gear);
    if (frame.height < kLeastMainViewHeight || !ViewFits(gear, frame)) pages.push_back(SheetPage{gear, true});
  }
  return pages;
}

SheetPages::~SheetPages() = default;

std::string SheetPages::Title(std::size_t page) const {
  const SheetPage& p = pages_.at(page);
  return TitleOfPage(sheet_, p.gear, p.continuation);
}

Frame SheetPages::MainFrameOf(const std::vector<SheetPage>& pages, std::size_t page) const {
  const SheetPage& p = pages.at(page);
  const GearWork& work = *work_.at(p.gear);
  return PlanToolPage(DataOf(sheet_, p.gear), PlaceOf(pages, page, tight_), settings_, work.rating, work.fit,
                      BoxesMoved(pages, page))
      .main;
}

bool SheetPages::ViewFits(std::size_t gear, const Frame& frame) const {
  const PageData d = DataOf(sheet_, gear);
  return MainViewScaleIn(d, frame, ToolGeometryInModuleUnits(d.gear.form), work_.at(gear)->rating.check).has_value();
}

std::vector<PartBox> SheetPages::Layout(std::size_t page) const {
  std::vector<PartBox> boxes;
  const GearWork& work = *work_.at(pages_.at(page).gear);
  for (const PlacedPart& part :
       PlanPage(sheet_, settings_, pages_, page, tight_, work.verdict, work.rating, work.fit)) {
    boxes.push_back(PartBox{part.name, part.box, {}});
    if (!part.labels) continue;
    for (const PlacedLabel& label : part.labels()) {
      boxes.back().labels.push_back(LabelBox{label.label.lines, label.Bounds(), label.leader});
    }
  }
  return boxes;
}

void SheetPages::Draw(Canvas& canvas, std::size_t page) const {
  const GearWork& work = *work_.at(pages_.at(page).gear);
  DrawPlan(canvas, PlanPage(sheet_, settings_, pages_, page, tight_, work.verdict, work.rating, work.fit));
}
