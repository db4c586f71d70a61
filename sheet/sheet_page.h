#pragma once
// One A4 portrait page of the sheet: the window's texts for one gear, the
// form tool in a tooth space of the blank to a stated scale with a scale
// bar, the tool's dimensions, and the check of its flank against the true
// involute. Drawn in millimetres on any Canvas.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/change_gears.h"
#include "calc/dividing_head_indexing.h"
#include "sheet/canvas.h"
#include "sheet/drafting.h"
#include "sheet/sheet_calculation.h"
#include "sheet/text_metrics.h"

// The drawing scales the main view may take, largest first.
inline constexpr double kDrawingScales[] = {50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1};

// The scale of the main view: the largest of kDrawingScales at which the
// whole view (sizes in mm at 1:1) fits the room the frame leaves for it;
// nullopt when not even the smallest does.
std::optional<DrawingScale> ChooseScale(double widthAtFullSize, double heightAtFullSize, double frameWidth,
                                        double frameHeight);

// The dividing head a page's Indexing box is worked out for.
struct DividingHead {
  std::int64_t ratio = 40;
  PlateSet plates = BrownSharpePlates();
};

// What a helical gear's change gears are worked out with.
struct ChangeGearSetup {
  std::int64_t headRatio = 40;            // the dividing head's worm ratio
  std::optional<long double> tableScrew;  // the lead screw's pitch in the sheet's unit; none: not given
  std::vector<int> gears = kUsualChangeGears;
};

// What the pages show beyond the gear's own calculation.
struct PageSettings {
  std::optional<DividingHead> indexing = DividingHead{};  // empty: no Indexing box
  // The machinist's own button diameter in the sheet's unit: the fitted
  // tool keeps it. Empty: the diameter is fitted too.
  std::optional<long double> buttonDiameter;
  std::optional<long double> pinDiameter;  // in the sheet's unit; empty: 1.728 module
  // The fitted tool's block stands above the classic tool's: the tool the
  // window gives is the one the page puts first.
  bool fittedFirst = false;
  // A helical gear's change gears.
  ChangeGearSetup changeGears;
};

// A gear's fitted tool as its page prints it, in the page's own texts.
struct PrintedFit {
  bool printed = false;                     // the page prints the fitted tool's figures
  bool yourButtons = false;                 // the machinist's own button stock, centres and depth fitted
  bool classicKept = false;                 // the classic buttons were already the best
  std::string diameter, centres, depth;     // as printed
  std::string axialInfeed, radialInfeed;    // flycut mode, as printed
  std::string classicFAlpha, fittedFAlpha;  // F_alpha in µm as printed; empty without a rating
  std::string missing;                      // why the page gives no fitted figures; empty when it does
};

// The fitted tool of gear `gear` (0 first) as the page works it out under
// `settings`; nothing printed for a gear no two-button tool can cut.
PrintedFit PrintedFitOf(const SheetCalculation& sheet, std::size_t gear, const PageSettings& settings);

// A gear's page title, also the PDF's title.
std::string PageTitle(const SheetCalculation& sheet, std::size_t gear);

// A view's label where its layout put it: its lines, the box they fill and,
// where it stands off its feature, its leader.
struct LabelBox {
  std::vector<std::string> lines;
  Box box;
  std::optional<Segment> leader;
};

// A part of a page and the box it fills, in mm from the page's top left;
// a view's labels in their places.
struct PartBox {
  std::string name;
  Box box;
  std::vector<LabelBox> labels;
};

// One page of the sheet.
struct SheetPage {
  std::size_t gear = 0;       // 0 the first gear, 1 the pair's second
  bool continuation = false;  // the gear's Measuring and Indexing boxes, moved off its own page
  bool operator==(const SheetPage&) const = default;
};

// The main view's frame a gear's page keeps: 22 mm of it go to the view's
// dimension levels and the labels below, the rest to the drawing. The tool
// with the blank round three tooth spaces stands about 6 modules tall, so
// 33 mm draw an ordinary gear of module 1 at 5:1 (the cutter 20 mm wide),
// the scale its page gets alone; in less the scale falls a step, and a pair's
// page left 25 mm draws its tool at a useless 1:5.
inline constexpr double kLeastMainViewHeight = 55;

// Every page of a sheet, decided before any is drawn so that each names the
// total: a page per gear, and right after a gear's page whose main view
// would be left less than kLeastMainViewHeight, or a frame the tool fits at
// no scale, a continuation page that takes its Measuring and Indexing boxes.
// Where that spares a continuation page, every page's heading is set tight
// first: the warnings a size smaller, the page number in the footer. Each gear's profile rating and
// fitted buttons are worked out once, here, for deciding and drawing alike.
// `sheet` must outlive the pages.
class SheetPages {
 public:
  explicit SheetPages(const SheetCalculation& sheet, const PageSettings& settings = {});
  ~SheetPages();
  SheetPages(const SheetPages&) = delete;
  SheetPages& operator=(const SheetPages&) = delete;

  const std::vector<SheetPage>& List() const { return pages_; }
  std::size_t Count() const { return pages_.size(); }
  // The page's title, also its SVG's title.
  std::string Title(std::size_t page) const;
  // Draws page `page` (0 first): a gear's page, the tool or, where no
  // two-button tool can cut the gear, the blank and why, with how to index
  // its teeth; or its continuation. Raises std::domain_error when the tool
  // fits the page at no drawing scale.
  void Draw(Canvas& canvas, std::size_t page) const;
  // Where page `page`'s parts go, each named ("heading", "main view",
  // "measuring", ...), and where each view's labels go, as Draw draws them.
  std::vector<PartBox> Layout(std::size_t page) const;

 private:
  struct GearWork;
  // The main view's frame on page `page` of `pages`, a gear's tool page.
  Frame MainFrameOf(const std::vector<SheetPage>& pages, std::size_t page) const;
  // Whether gear `gear`'s main view fits `frame` at some drawing scale.
  bool ViewFits(std::size_t gear, const Frame& frame) const;
  // The sheet's pages, each gear's continuation page where its own page,
  // laid out as in `single` (a page per gear), is short of room.
  std::vector<SheetPage> PagesFor(const std::vector<SheetPage>& single) const;

  const SheetCalculation& sheet_;
  PageSettings settings_;
  std::vector<std::unique_ptr<GearWork>> work_;  // by gear
  std::vector<SheetPage> pages_;
  bool tight_ = false;  // the headings set tight, sparing a gear a continuation page
};

inline constexpr const char* kSheetFontFamily = "DejaVu Sans";
