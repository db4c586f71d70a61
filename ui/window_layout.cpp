// Builds the window ("Form1") and every control from one table.
#include <QCloseEvent>
#include <QIcon>
#include <QLocale>
#include <QShortcut>
#include <algorithm>
#include <sstream>
#include <string_view>
#include <variant>

#include "calc/word_wrap.h"
#include "ui/calculator_window.h"
#include "ui/group_items.h"

namespace {

using Slot = std::variant<Edit * CalculatorWindow::*, Label * CalculatorWindow::*, Button * CalculatorWindow::*,
                          RadioGroup * CalculatorWindow::*, RadioButton * CalculatorWindow::*,
                          CheckBox * CalculatorWindow::*, Memo * CalculatorWindow::*>;

// The font that most rows of the table share; rows that differ give their own FontStyle in place,
// as Edit20 and Label7 do.
constexpr FontStyle kCommon{16, true, clWindowText};
// The smaller font of the Setup panel's captions, the tool kind, the shift caption and the helix
// controls.
constexpr FontStyle kSmallRegular{13, false, clBlack};
// The font of the four one-letter colour buttons of the Setup panel.
constexpr FontStyle kColourButton{19, true, clBlack};
// Marks a row with no place in the keyboard's order. BuildControls leaves such rows out of the tab
// chain, and CreateControl leaves their focus policy alone.
constexpr int kNoTab = -1;
// Stops from this one on came after the buttons joined the keyboard's
// order: they follow those buttons, so every older stop keeps its place.
constexpr int kFirstStopAfterButtons = 45;

// One row of kControls per control. BuildControls creates the controls in table order,
// ConnectFields links the edit rows that name a field, and ShowModel and RefreshToolTips walk the
// same rows again for visibility, captions and tips. The rows are brace-initialised by position,
// so the members must stay in this order.
struct ControlDescription {
  // The Qt object name, and also the key that kKeptAngleTips and kHelicalTips match against when
  // they replace a tip.
  const char* name;
  // The window member that receives the new control; which alternative it holds decides the widget
  // class that CreateControl builds.
  Slot slot;
  // Geometry in the panel's coordinates, not the window's; the panel itself starts 8 pixels in.
  int left, top, width, height;
  // A memo's lines are split at '|' as well, so two bars in a row give an empty line.
  const char* text;  // caption, design text, or radio group items separated by '|'
  // Applied to every control. For an edit, its colour is also recorded through SetFontColour.
  FontStyle font;
  TColor back;    // edit fields only
  // Only the starting state: once the window is started, ShowModel sets read-only from the model
  // wherever the model gives a value.
  bool readOnly;  // edit fields only
  // Each number from 0 to 46 appears once in the table. Stops numbered below
  // kFirstStopAfterButtons come before the fixed buttons in the chain; those at or above it come
  // after.
  int tabOrder;   // kNoTab for labels
  // False together with a tab order takes the control off the keyboard: an edit or the memo then
  // takes the focus only by a click, and other controls (radio buttons aside) take no focus at
  // all.
  bool tabStop;
  int initial;  // radio group selection, or 1 for a checked radio button
  // Called through the control's SetHandler. Every row of a kind that reaches SetHandler (group,
  // radio button, button, check box) names a handler; edits, labels and the memo leave it nullptr
  // and never read it.
  CalculatorWindow::Handler handler;
  // Tooltip; "{unit}" stands for the unit of lengths, "{4 modules}" and the
  // like for a multiple of the pitch in the pitch system chosen. A radio
  // group gives its own and then each item's, separated by '|'.
  struct {
    // The tip used unless flycut mode is on and `flycut` is set; TipFor fills in its placeholders
    // before it is shown.
    const char* plain;
    const char* flycut;  // in flycut mode, where it differs
  } tip;
  std::optional<Field> field;      // edit fields: the entry or result the field shows
  std::optional<Caption> caption;  // labels the window writes once started
  ShownWhen shown;                 // when the control is on screen
};

// clang-format off
static const ControlDescription kControls[] = {
  // Entry fields
  {"Edit1",  &CalculatorWindow::angleEntry,  16,  25, 80, 26, "20", kCommon, clWindow, false, 0,  true,  0, nullptr,
   {"Pressure angle in degrees; 20 or 14.5 are usual. After Calculate it shows the angle actually used: for few teeth the angle is raised until they are free of undercut.", nullptr}, Field::Angle, std::nullopt, ShownWhen::Started},
  {"Edit2",  &CalculatorWindow::teethEntry,  16,  75, 50, 26, "",   kCommon, clWindow, false, 1,  true,  0, nullptr,
   {"Number of teeth of the gear (of the first gear of a pair).", nullptr}, Field::Teeth, std::nullopt, ShownWhen::Started},
  {"Edit3",  &CalculatorWindow::pitchEntry,  16, 105, 80, 26, "",   kCommon, clWindow, false, 2,  true,  0, nullptr,
   {"The pitch. With DPitch: the diametral pitch, teeth per inch of pitch diameter. With Module: the module in mm, mm of pitch diameter per tooth. You type it in Pitch mode; in Other mode Calculate works it out from the dimension you give and shows it here.", nullptr}, Field::Pitch, std::nullopt, ShownWhen::Started},
  {"Edit18", &CalculatorWindow::pairTeethEntry, 370, 75, 50, 26, "",   kCommon, clWindow, false, 22, true,  0, nullptr,
   {"Number of teeth of the second gear of the pair.", nullptr}, Field::PairTeeth, std::nullopt, ShownWhen::InPair},
  // Dimension fields
  {"Edit10", &CalculatorWindow::blankDiameterField, 16, 150, 90, 26, "", kCommon, clAqua, true,  3,  true, 0, nullptr,
   {"Blank diameter in {unit}: turn the gear blank to this outside diameter. In Other mode with Blank you type it, and Calculate works out the pitch from the turned blank.", nullptr}, Field::BlankDiameter, std::nullopt, ShownWhen::Started},
  {"Edit4",  &CalculatorWindow::pcdField,  16, 178, 90, 26, "", kCommon, clAqua, true,  4,  true, 0, nullptr,
   {"Pitch circle diameter (PCD) in {unit}, the circle on which the two gears roll. In Other mode with PCD you type it, and Calculate works out the pitch from it.", nullptr}, Field::Pcd, std::nullopt, ShownWhen::Started},
  {"Edit19", &CalculatorWindow::centresField, 16, 206, 90, 26, "", kCommon, clAqua, true,  24, true, 0, nullptr,
   {"Centre distance of the pair in {unit}, from shaft to shaft: half the sum of the two PCDs. In Other mode with Centers you type a measured distance, and Calculate works out the pitch from it.", nullptr}, Field::Centres, std::nullopt, ShownWhen::InPair},
  {"Edit20", &CalculatorWindow::rackPitchField, 16, 235, 90, 26, "", {16, true, clBlack}, clAqua, false, 37, true, 0, nullptr,
   {"Rack pitch in {unit}: tooth to tooth along the pitch circle, {pi modules}. In Other mode with Rack you type it, and Calculate works out the pitch from it.", nullptr}, Field::RackPitch, std::nullopt, ShownWhen::Started},
  // Results of the first gear
  {"Edit5", &CalculatorWindow::buttonDiameterField, 16, 280, 90, 26, "", kCommon, clAqua, true, 5, false, 0, nullptr,
   {"Button diameter in {unit}: the two round buttons that give the form tool its flanks.", nullptr}, Field::ButtonDiameter, std::nullopt, ShownWhen::Started},
  {"Edit6", &CalculatorWindow::buttonCentresField, 16, 320, 90, 26, "", kCommon, clAqua, true, 6, false, 0, nullptr,
   {"Button centres in {unit}: from the centre of one button to the centre of the other.", "Axial infeed in {unit}: from the flycutter's circle just touching the side face of the tool blank, move it in across the tool this far."}, Field::ButtonCentres, std::nullopt, ShownWhen::Started},
  {"Edit7", &CalculatorWindow::cutterThicknessField, 16, 360, 90, 26, "", kCommon, clAqua, true, 7, false, 0, nullptr,
   {"Cutter thickness in {unit}: grind the tool blank to this thickness, {4 modules}.", nullptr}, Field::CutterThickness, std::nullopt, ShownWhen::Started},
  {"Edit8", &CalculatorWindow::toolDepthField, 16, 400, 90, 26, "", kCommon, clAqua, true, 8, true,  0, nullptr,
   {"Form tool depth in {unit}: how far up from the tool's tip the buttons shape its flanks.", "Radial infeed in {unit}: from the flycutter's circle just touching the end of the tool blank (where the tip will be), move it in along the tool this far."}, Field::ToolDepth, std::nullopt, ShownWhen::Started},
  {"Edit9", &CalculatorWindow::cutDepthField, 16, 440, 90, 26, "", kCommon, clAqua, true, 9, false, 0, nullptr,
   {"Cut depth in {unit}: feed the tool into the gear blank this far from its outside diameter, {2.25 modules}.", nullptr}, Field::CutDepth, std::nullopt, ShownWhen::Started},
  // Results of the second gear
  {"Edit11", &CalculatorWindow::pairBlankDiameterField, 370, 150, 90, 26, "", kCommon, clAqua, true, 14, false, 0, nullptr,
   {"Second gear: blank diameter in {unit}, the outside diameter to turn its blank to.", nullptr}, Field::PairBlankDiameter, std::nullopt, ShownWhen::InPair},
  {"Edit12", &CalculatorWindow::pairPcdField, 370, 178, 90, 26, "", {16, true, clBlack}, clAqua, true, 15, false, 0, nullptr,
   {"Second gear: pitch circle diameter (PCD) in {unit}.", nullptr}, Field::PairPcd, std::nullopt, ShownWhen::InPair},
  {"Edit13", &CalculatorWindow::pairButtonDiameterField, 370, 280, 90, 26, "", kCommon, clAqua, true, 16, false, 0, nullptr,
   {"Second gear: button diameter in {unit}, the two round buttons that give its form tool its flanks.", nullptr}, Field::PairButtonDiameter, std::nullopt, ShownWhen::InPair},
  {"Edit14", &CalculatorWindow::pairButtonCentresField, 370, 320, 90, 26, "", kCommon, clAqua, true, 17, false, 0, nullptr,
   {"Second gear: button centres in {unit}, from the centre of one button to the centre of the other.", "Second gear: axial infeed in {unit}, from the flycutter's circle just touching the side face of the tool blank, across the tool."}, Field::PairButtonCentres, std::nullopt, ShownWhen::InPair},
  {"Edit15", &CalculatorWindow::pairCutterThicknessField, 370, 360, 90, 26, "", kCommon, clAqua, true, 18, false, 0, nullptr,
   {"Second gear: cutter thickness in {unit}, the thickness to grind its tool blank to.", nullptr}, Field::PairCutterThickness, std::nullopt, ShownWhen::InPair},
  {"Edit16", &CalculatorWindow::pairToolDepthField, 370, 400, 90, 26, "", kCommon, clAqua, true, 19, false, 0, nullptr,
   {"Second gear: form tool depth in {unit}, how far up from the tip the buttons shape the flanks.", "Second gear: radial infeed in {unit}, from the flycutter's circle just touching the end of the tool blank, along the tool."}, Field::PairToolDepth, std::nullopt, ShownWhen::InPair},
  {"Edit17", &CalculatorWindow::pairCutDepthField, 370, 440, 90, 26, "", kCommon, clAqua, true, 20, false, 0, nullptr,
   {"Second gear: cut depth in {unit}, from the outside diameter of its blank.", nullptr}, Field::PairCutDepth, std::nullopt, ShownWhen::InPair},
  // Captions
  {"Label1",  &CalculatorWindow::angleCaption,  120,  32, 110, 18, "Pres. Angle",            kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"The pressure angle in degrees, in the field to the left.", nullptr}, std::nullopt, Caption::Angle, ShownWhen::Started},
  {"Label2",  &CalculatorWindow::teethCaption,  120,  80,  50, 18, "Teeth",                  kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Number of teeth: the gear on the left, the second gear of a pair on the right.", nullptr}, std::nullopt, Caption::Teeth, ShownWhen::Started},
  {"Label3",  &CalculatorWindow::pitchCaption,  120, 107,  70, 18, "Module ",                kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"The pitch in the field to the left. DP: diametral pitch, teeth per inch of pitch diameter. Module: mm of pitch diameter per tooth, always in mm. DPitch/Module at the top right chooses.", nullptr}, std::nullopt, Caption::Pitch, ShownWhen::Started},
  {"Label4",  &CalculatorWindow::blankDiameterCaption,  120, 155, 200, 18, "Blank Diameter in mm",   kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Blank diameter in {unit}: the gear on the left, the second gear on the right.", nullptr}, std::nullopt, Caption::BlankDiameter, ShownWhen::Started},
  {"Label10", &CalculatorWindow::pcdCaption, 120, 182,  90, 18, "PCD in mm",              kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Pitch circle diameter (PCD) in {unit}: the gear on the left, the second gear on the right.", nullptr}, std::nullopt, Caption::Pcd, ShownWhen::Started},
  {"Label12", &CalculatorWindow::centresCaption, 120, 211, 130, 18, "Centers in mm",          kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Centre distance of the pair in {unit}, from shaft to shaft.", nullptr}, std::nullopt, Caption::Centres, ShownWhen::InPair},
  {"Label15", &CalculatorWindow::rackPitchCaption, 120, 242, 160, 18, "Rack Pitch in mm",       {16, true, clBlack}, clWindow, false, kNoTab, false, 0, nullptr,
   {"Rack pitch in {unit}: tooth to tooth along the pitch circle.", nullptr}, std::nullopt, Caption::RackPitch, ShownWhen::Started},
  {"Label5",  &CalculatorWindow::buttonDiameterCaption,  120, 285, 210, 18, "Button Diameter in mm",  kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Button diameter in {unit}: the gear on the left, the second gear on the right.", nullptr}, std::nullopt, Caption::ButtonDiameter, ShownWhen::Started},
  {"Label6",  &CalculatorWindow::buttonCentresCaption,  120, 325, 200, 18, "Button Centres in mm",   kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Button centres in {unit}: the gear on the left, the second gear on the right.", "Axial infeed of the flycutter in {unit}: the gear on the left, the second gear on the right."}, std::nullopt, Caption::ButtonCentres, ShownWhen::Started},
  {"Label7",  &CalculatorWindow::cutterThicknessCaption,  120, 365, 198, 17, "Cutter Thickness in mm", {15, true, clWindowText}, clWindow, false, kNoTab, false, 0, nullptr,
   {"Cutter thickness in {unit}: the gear on the left, the second gear on the right.", nullptr}, std::nullopt, Caption::CutterThickness, ShownWhen::Started},
  {"Label8",  &CalculatorWindow::toolDepthCaption,  120, 405, 210, 18, "Form Tool Depth in mm",  kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Form tool depth in {unit}: the gear on the left, the second gear on the right.", "Radial infeed of the flycutter in {unit}: the gear on the left, the second gear on the right."}, std::nullopt, Caption::ToolDepth, ShownWhen::Started},
  {"Label9",  &CalculatorWindow::cutDepthCaption,  120, 445, 150, 18, "Cut Depth in mm",        kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Cut depth in {unit}: the gear on the left, the second gear on the right.", nullptr}, std::nullopt, Caption::CutDepth, ShownWhen::Started},
  {"Label11", &CalculatorWindow::gearPairCaption, 360,   8,  90, 18, "Gear Pair",              kCommon, clWindow, false, kNoTab, false, 0, nullptr,
   {"Gear Pair: ON works out a meshing pair, the second gear in the right-hand column; OFF works out one gear.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  // Mode selectors
  {"Pitch",    &CalculatorWindow::pitchSystemGroup,    500,  13, 105,  70, "DPitch|Module",           kCommon, clWindow, false, 11, true, 1, &CalculatorWindow::ChoosePitchSystem,
   {"How the pitch is given.|DPitch: diametral pitch, teeth per inch of pitch diameter.|Module: the module in mm, mm of pitch diameter per tooth.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"Dimen",    &CalculatorWindow::unitGroup,    500,  88, 105,  70, "Inch|Metric",             kCommon, clWindow, false, 26, true, 1, &CalculatorWindow::ChooseUnit,
   {"The unit of every length; the module stays in mm and the DP per inch.|Inch: lengths in inches, four decimals.|Metric: lengths in mm, three decimals.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"Setting1", &CalculatorWindow::inputModeGroup, 500, 261, 108,  70, "Pitch|Other",             kCommon, clWindow, false, 12, true, 0, &CalculatorWindow::ChooseInputMode,
   {"What you give to work from.|Pitch: you type the DP or module.|Other: the pitch from one dimension you know, chosen in the box below.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"Setting2", &CalculatorWindow::givenDimensionGroup, 500, 336, 108, 127, "Blank|PCD|Centers|Rack",  kCommon, clWindow, false, 13, true, 2, &CalculatorWindow::ChooseGivenDimension,
   {"In Other mode, the dimension the pitch is worked out from.|Blank: the pitch from the outside diameter of a turned blank.|PCD: the pitch from a pitch circle diameter.|Centers: the pitch from a measured centre distance of a pair (turns Gear Pair on).|Rack: the pitch from a rack pitch, tooth to tooth.", nullptr}, std::nullopt, std::nullopt, ShownWhen::GivenChoice},
  {"RadioButton1", &CalculatorWindow::pairOnButton, 370, 30, 60, 17, "ON",  kCommon, clWindow, false, 21, false, 0, &CalculatorWindow::ChoosePair,
   {"ON: work out a meshing pair; the second gear's teeth and results are in the right-hand column.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"RadioButton2", &CalculatorWindow::pairOffButton, 370, 50, 60, 17, "OFF", kCommon, clWindow, false, 23, true,  1, &CalculatorWindow::ChoosePair,
   {"OFF: work out one gear.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"CheckBox2", &CalculatorWindow::flycutBox, 500, 182,  97, 17, "Flycut",         kCommon, clWindow, false, 39, true,  0, &CalculatorWindow::ChooseFlycut,
   {"Flycut: show the axial and radial infeeds for shaping the tool with a flycutter, in place of the button centres and form tool depth.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"CheckBox1", &CalculatorWindow::outputToFileBox, 420, 211, 177, 17, "Output To File", kCommon, clWindow, false, 25, false, 0, &CalculatorWindow::OpenOrCloseReport,
   {"Output To File: append every calculation to a report file that you name; untick to close the file.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  // Command buttons
  {"Button10", &CalculatorWindow::startButton, 256,  75,  80, 30, "START",     {24, true, clBlack}, clWindow, false, 36, true, 0, &CalculatorWindow::StartCalculator,
   {"START: loads your saved settings from Buttons.cfg, or the defaults, and shows the calculator.", nullptr}, std::nullopt, std::nullopt, ShownWhen::BeforeStart},
  {"Button1",  &CalculatorWindow::calculateButton,  350, 236, 121, 33, "Calculate", kCommon,             clWindow, false, 10, true, 0, &CalculatorWindow::Calculate,
   {"Calculate: works out the results (yellow fields) from the entries (pale aqua fields).", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  // Setup panel
  {"Button4",  &CalculatorWindow::setupButton,  452, 485, 75, 25, "Setup",   kCommon,       clWindow, false, 30, false, 0, &CalculatorWindow::OpenSetup,
   {"Setup: choose the colours of the entry and result fields and the tool Calculate gives; its Close saves the settings.", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupClosed},
  {"Label13",  &CalculatorWindow::entryColoursCaption,  405, 515, 40, 16, "Entry",   kSmallRegular, clWindow, false, kNoTab, false, 0, nullptr,
   {"Colours of the entry fields, the ones you type into: pale aqua with black text unless changed. B: background, F: text.", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Label14",  &CalculatorWindow::resultColoursCaption,  530, 515, 48, 16, "Result",  kSmallRegular, clWindow, false, kNoTab, false, 0, nullptr,
   {"Colours of the result fields, the ones Calculate fills in: yellow with navy text unless changed. B: background, F: text.", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Button6",  &CalculatorWindow::entryBackButton,  380, 535, 25, 25, "B",       kColourButton, clWindow, false, 32, true, 0, &CalculatorWindow::ChooseEntryBackColour,
   {"B: background colour of the entry fields (pale aqua by default).", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Button7",  &CalculatorWindow::entryForeButton,  440, 535, 25, 25, "F",       kColourButton, clWindow, false, 33, true, 0, &CalculatorWindow::ChooseEntryTextColour,
   {"F: text (font) colour of the entry fields (black by default).", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Button8",  &CalculatorWindow::resultBackButton,  510, 535, 25, 25, "B",       kColourButton, clWindow, false, 34, true, 0, &CalculatorWindow::ChooseResultBackColour,
   {"B: background colour of the result fields (yellow by default).", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Button9",  &CalculatorWindow::resultForeButton,  570, 535, 25, 25, "F",       kColourButton, clWindow, false, 35, true, 0, &CalculatorWindow::ChooseResultTextColour,
   {"F: text (font) colour of the result fields (navy by default).", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Button11", &CalculatorWindow::defaultButton, 384, 575, 75, 25, "Default", {16, true, clBlack}, clWindow, false, 38, true, 0, &CalculatorWindow::SetDefault,
   {"Default: back to the default modes, pressure angle and colours; saved only by Close.", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"Button5",  &CalculatorWindow::closeSetupButton,  516, 575, 75, 25, "Close",   kCommon,       clWindow, false, 31, false, 0, &CalculatorWindow::CloseSetup,
   {"Close: saves the pressure angle, modes, units, colours, the tool and the sheet preview's head, plates, buttons and pins to Buttons.cfg for the next start, and closes Setup.", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  {"ToolKind", &CalculatorWindow::toolKindGroup, 279, 530, 98, 62, "Classic|Fitted", kSmallRegular, clWindow, false, 44, true, 0, &CalculatorWindow::ChooseToolKind,
   {"The form tool whose figures Calculate gives; Close saves the choice.|Classic: the two-button tool worked out from the gear, as always.|Fitted: the buttons, centres and depth fitted to the involute for the least total profile deviation (F-alpha), as the sheet prints them.", nullptr}, std::nullopt, std::nullopt, ShownWhen::SetupOpen},
  // About panel
  // The sheet: a small button in the free middle of the About/Setup row
  {"Button12", &CalculatorWindow::sheetButton, 322, 485, 90, 25, "Sheet...", kCommon, clWindow, false, 40, false, 0, &CalculatorWindow::ShowSheet,
   {"Sheet (Ctrl+P): the drawing sheet of the results shown - the tool to scale, the profile rating, the indexing - in a print preview, to print at full size on A4 or save as PDF and SVG.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"Button2", &CalculatorWindow::aboutButton,  72, 485,  75, 25, "About", kCommon, clWindow, false, 28, false, 0, &CalculatorWindow::ShowAbout,
   {"About: shows who made this program.", nullptr}, std::nullopt, std::nullopt, ShownWhen::AboutClosed},
  {"Button3", &CalculatorWindow::closeAboutButton, 168, 485,  75, 25, "Close", kCommon, clWindow, false, 29, false, 0, &CalculatorWindow::HideAbout,
   {"Close: hides the About text; it saves nothing.", nullptr}, std::nullopt, std::nullopt, ShownWhen::AboutOpen},
  {"Memo1",   &CalculatorWindow::aboutText,    16, 515, 260, 91, "Halvenor|V 6.2||Cutters for spur gears,|made on the mill at home.",
   {13, true, clWindowText}, clWindow, false, 27, false, 0, nullptr,
   {"About this program.", nullptr}, std::nullopt, std::nullopt, ShownWhen::AboutOpen},
  // Keep Angle: the angle kept and each gear's profile shifted
  {"KeepAngle", &CalculatorWindow::keepAngleBox, 200, 80, 150, 17, "Keep Angle", kCommon, clWindow, false, 41, true, 0, &CalculatorWindow::ChooseKeepAngle,
   {"Keep Angle: keep the pressure angle you type, so the gears mesh with standard gears of that angle, and shift the profile of few teeth to free them of undercut. Unticked, the angle is raised for them instead.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"ShiftEdit", &CalculatorWindow::shiftField, 200, 105, 66, 26, "", kCommon, clWindow, false, 42, true, 0, nullptr,
   {"Profile shift x of the gear in modules, + away from its centre: its teeth are cut from a part of the involute further out. Left empty, Calculate takes the least shift free of undercut; with a centre distance typed in Centers in Pitch mode it takes the shift the housing needs, whatever is typed here. After Calculate it shows the shift used, and what you typed comes back once a change empties the results.", nullptr}, std::nullopt, std::nullopt, ShownWhen::KeepAngle},
  {"PairShiftEdit", &CalculatorWindow::pairShiftField, 370, 105, 66, 26, "", kCommon, clWindow, false, 43, true, 0, nullptr,
   {"Second gear: profile shift x in modules. Left empty it is 0, a standard gear such as one you have; type one for a shifted mate. After Calculate it shows the shift used.", nullptr}, std::nullopt, std::nullopt, ShownWhen::KeepAngleInPair},
  {"ShiftCaption", &CalculatorWindow::shiftCaption, 270, 110, 98, 16, "x in modules", kSmallRegular, clWindow, false, kNoTab, false, 0, nullptr,
   {"Profile shift x in modules: the gear on the left, the second gear of a pair on the right.", nullptr}, std::nullopt, std::nullopt, ShownWhen::KeepAngle},
  // A helical gear: the helix angle and the first gear's hand, in the free corner right of Press. Angle
  {"HelixEdit", &CalculatorWindow::helixAngleEntry, 258, 2, 46, 26, "", kCommon, clWindow, false, 45, true, 0, nullptr,
   {"Helix angle in degrees at the pitch circle; empty or 0 for spur gears. For a helical gear the pitch you give is the normal pitch, the cutter's: the tool is made for the spur gear of the formative count, the teeth divided by the cube of cos(helix), and the blank, PCD and centres are the helical gear's own. A pair's second gear has the same angle and the other hand.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"HelixCaption", &CalculatorWindow::helixCaption, 308, 7, 48, 16, "Helix\xb0", kSmallRegular, clWindow, false, kNoTab, false, 0, nullptr,
   {"Helix angle in degrees at the pitch circle, in the field to the left; empty or 0 for spur gears.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
  {"MateHandCaption", &CalculatorWindow::mateHandCaption, 372, 132, 96, 16, "Left hand", kSmallRegular, clWindow, false, kNoTab, false, 0, nullptr,
   {"The second gear's hand: the gears of a helical pair on parallel shafts have the same helix angle and opposite hands.", nullptr}, std::nullopt, std::nullopt, ShownWhen::HelicalPair},
  {"HelixHand", &CalculatorWindow::helixHandGroup, 258, 30, 90, 47, "Right|Left", kSmallRegular, clWindow, false, 46, true, 0, &CalculatorWindow::ChooseHelixHand,
   {"The hand of a helical gear's teeth (the first gear's, for a pair: the second gear has the other hand).|Right: the teeth lean to the right, seen with the axis upright, as a right-hand thread.|Left: the teeth lean to the left, as a left-hand thread.", nullptr}, std::nullopt, std::nullopt, ShownWhen::Started},
};

// The tips that would no longer be true of the numbers shown with the angle
// kept, and with a helix typed.
struct ModeTip {
  // Must equal a ControlDescription name exactly; RefreshToolTips compares the two as strings.
  const char* name;
  // Replaces the row's plain or flycut tip whole, placeholders included.
  const char* tip;
};
// Used while the angle choice is Keep. These tips replace even a row's flycut text, because
// RefreshToolTips checks this list after choosing between plain and flycut.
static const ModeTip kKeptAngleTips[] = {
  {"Edit1", "Pressure angle in degrees; 20 or 14.5 are usual. With Keep Angle it is never raised: gears of few teeth keep it and have their profiles shifted (Shift x), so they mesh with standard gears of this angle."},
  {"Edit9", "Cut depth in {unit}: feed the tool into the gear blank this far from its outside diameter, {2.25 modules}, less the tip shortening of a shifted pair."},
  {"Edit19", "Centre distance of the pair in {unit}, from shaft to shaft, with the profiles shifted: the PCDs roll at the working pressure angle, so it is more than half their sum where the shifts add up to more than 0. In Pitch mode you may type the distance of a housing you have: the second gear keeps its shift, the first takes the rest; left empty, it is worked out. In Other mode with Centers you type a measured distance, and Calculate works out the pitch from it."},
};
// Used while a helix is typed. RefreshToolTips checks this list after the kept-angle list, so it
// would win for a name found in both.
static const ModeTip kHelicalTips[] = {
  {"Edit3", "The normal pitch of the helical gear, the cutter's, square across the teeth. With DPitch: the normal diametral pitch; the pitch diameter is the teeth divided by it and by cos(helix). With Module: the normal module in mm; the pitch diameter is the teeth times it divided by cos(helix). You type it in Pitch mode; in Other mode Calculate works it out from the dimension you give and shows it here."},
  {"Edit20", "Normal rack pitch in {unit}: tooth to tooth square across the teeth, {pi modules}, the cutter's; along the pitch circle it is this divided by cos(helix). In Other mode with Rack you type it, and Calculate works out the normal pitch from it."},
};
// clang-format on

std::vector<std::string> SplitItems(const char* text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, '|')) items.push_back(item);
  return items;
}

// Breaks a tooltip into lines of at most `width` characters at blanks.
std::string Wrapped(const std::string& text, std::size_t width = 60) {
  std::string out;
  // Lines after the first are joined with a newline and none is put before the first, so a
  // single-line tip stays a single line.
  for (const std::string& line : WrapColumns(text, width)) out += (out.empty() ? "" : "\n") + line;
  return out;
}

void ReplaceAll(std::string& text, const std::string& mark, const std::string& by) {
  // The search resumes after the inserted text, so a replacement that contains the mark is never
  // replaced again. For example, "{unit} or {unit}" with "mm" becomes "mm or {unit}", and the
  // search then resumes at index 2.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
}

// The tip with the unit of lengths and the multiples of the pitch worked
// out in that unit, in the words of the pitch system shown.
std::string TipFor(std::string text, const std::string& unit, const GearModes& modes) {
  // The unit goes in first; then each of the three pitch multiples the table uses is worked out by
  // PitchMultipleText for the modes shown. Any other braced mark is left as written.
  ReplaceAll(text, "{unit}", unit);
  for (const char* factor : {"4", "2.25", "pi"}) {
    ReplaceAll(text, std::string("{") + factor + " modules}", PitchMultipleText(factor, modes));
  }
  return text;
}

// Tips are wrapped at 60 characters and read as Latin-1, the same encoding that the labels' and
// buttons' captions use.
QString TipText(const std::string& text) { return QString::fromLatin1(Wrapped(text).c_str()); }

}  // namespace

CalculatorWindow::CalculatorWindow(Dialogs& dialogs) : dialogs_(dialogs) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Brastow - Form Tool Calculator"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/formtool-32.png")));
  // The window's own font; every control of the table sets its own through ApplyFont afterwards.
  ApplyFont(this, {19, true, clRed});
  // Without autofill the palette's Window colour set below would not be painted behind the panel.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(clBtnFace));
  setPalette(palette);
  // The outer size is 650 x 650; until the desktop has framed the window the client
  // takes it all, and program start trims the frame off once it is known.
  move(612, 66);
  resize(650, 650);

  // Sixteen values, copied as a whole into CustomColourSlots when the window is constructed.
  const CustomColours startSlots = {0x00FFFFFF, 0x00CFFFFF, 0x00FFCFFF, 0x00FFFFCF, 0x00BFFFFF, 0x00FFBFFF,
                                    0x00FFFFBF, 0x00FFFFFF, 0x00000000, 0x00FF3F3F, 0x003FFF3F, 0x003F3FFF,
                                    0x00FF1F1F, 0x001FFF1F, 0x001F1FFF, 0x00000000};
  CustomColourSlots = startSlots;
  // Read from the system locale on every call, so a change of locale is followed. An empty decimal
  // point falls back to '.'; toLatin1 gives 0 for a character outside Latin-1.
  DecimalSeparator = [] {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? '.' : point.at(0).toLatin1();
  };
  // Must come before the shortcut: every control member is null until the table has been built.
  BuildControls();
  // The platform's Print key sequence, which the sheet button's tip names as Ctrl+P. It runs under
  // RunFromUser, so a sheet that cannot be made ends in an error box, just as the button's does.
  auto* printSheet = new QShortcut(QKeySequence::Print, this);
  printSheet->setObjectName(QStringLiteral("PrintSheetShortcut"));
  connect(printSheet, &QShortcut::activated, this, [this] { RunFromUser([this] { ShowSheet(); }); });
}

CalculatorWindow::~CalculatorWindow() = default;

namespace {

// One control of the table on `window`'s panel, placed, named and styled.
QWidget* CreateControl(CalculatorWindow& window, const ControlDescription& row) {
  QWidget* widget = nullptr;
  // The handler and the window are captured by value, so the lambda does not depend on the loop's
  // row once it has been handed to the control.
  const CalculatorWindow::Handler handler = row.handler;
  CalculatorWindow* const self = &window;
  const auto call = [self, handler] { (self->*handler)(); };
  // std::visit dispatches on the member pointer's type, so each branch below is compiled for one
  // concrete control class.
  std::visit(
      [&](auto slot) {
        using Control = std::remove_pointer_t<std::remove_reference_t<decltype(window.*slot)>>;
        Control* control = nullptr;
        // Edits, labels and the memo are built from the panel alone; groups, radio buttons,
        // buttons and check boxes also receive the window.
        if constexpr (std::is_same_v<Control, Edit> || std::is_same_v<Control, Label> ||
                      std::is_same_v<Control, Memo>) {
          control = new Control(window.panel);
        } else {
          control = new Control(window.panel, window);
        }
        // Stored in the window member at once, so the member and the returned widget are always
        // the same object.
        window.*slot = control;
        widget = control;
        if constexpr (std::is_same_v<Control, Edit>) {
          // No field takes more than it can use; the settings file relies on it.
          control->setMaxLength(kLongestFieldText);
          // The design text, for example "20" for the pressure angle; ConnectFields later hands it
          // to the model through StartModelFromControls.
          control->SetText(row.text);
          // The starting state only; ShowModel takes over once the model is started.
          control->setReadOnly(row.readOnly);
          control->SetBackColour(row.back);
        } else if constexpr (std::is_same_v<Control, Label>) {
          control->setText(QString::fromLatin1(row.text));
        } else if constexpr (std::is_same_v<Control, Memo>) {
          control->SetLines(SplitItems(row.text));
        } else if constexpr (std::is_same_v<Control, RadioGroup>) {
          control->SetItems(SplitItems(row.text));
          control->SetItemIndex(row.initial);  // no handler yet: creation runs none
          control->SetHandler(call);
        } else if constexpr (std::is_same_v<Control, RadioButton>) {
          control->setText(QString::fromLatin1(row.text));
          // Only an `initial` of 1 checks a radio button, so OFF starts checked and ON unchecked.
          control->SetChecked(row.initial == 1);
          control->SetHandler(call);
        } else {
          control->setText(QString::fromLatin1(row.text));
          // Buttons and check boxes; their rows all name a handler.
          control->SetHandler(call);
        }
      },
      row.slot);
  widget->setObjectName(QString::fromLatin1(row.name));
  ApplyFont(widget, row.font);
  // The font's colour replaces the palette's text colour; an edit keeps its own record.
  if (auto* edit = dynamic_cast<Edit*>(widget)) edit->SetFontColour(row.font.colour);
  widget->setGeometry(row.left, row.top, row.width, row.height);
  // Only rows that have a tab order but no tab stop come here: the result fields, the second
  // gear's fields, the memo, the pair's ON button, Output To File and the About, Setup and Sheet
  // buttons. Labels, at kNoTab, keep their default policy.
  if (!row.tabStop && row.tabOrder != kNoTab) {
    // Not reached by the keyboard; edits and the memo still take a click.
    const bool typing = qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget);
    // Radio buttons keep their own focus policy. SetTabChain later gives the six fixed buttons and
    // the check box TabFocus, overriding NoFocus here.
    if (!dynamic_cast<RadioButton*>(widget)) widget->setFocusPolicy(typing ? Qt::ClickFocus : Qt::NoFocus);
  }
  return widget;
}

}  // namespace

void CalculatorWindow::BuildControls() {
  // Every control is a child of this panel, which covers 620 by 610 of the window starting 8
  // pixels from its left.
  panel = new Panel(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(8, 0, 620, 610);
  panel->SetColour(clCream);

  // Pairs of tab number and widget in table order; SetTabChain sorts them by number.
  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const ControlDescription& row : kControls) {
    QWidget* widget = CreateControl(*this, row);
    if (row.tabOrder != kNoTab) tabOrder.emplace_back(row.tabOrder, widget);
    // Only START is on screen at first. ShowModel shows the rest by their ShownWhen once the model
    // has started.
    widget->setVisible(widget == startButton);  // the rest wait for START
  }
  // ConnectFields fills fieldEdits_, which CalculateOnEnter copies and which
  // StartModelFromControls reaches through FieldEdit, so it has to run first. SetTabChain comes
  // last because it needs the six fixed buttons to exist.
  ConnectFields();
  CalculateOnEnter();
  StartModelFromControls();
  SetTabChain(std::move(tabOrder));
}

void CalculatorWindow::ConnectFields() {
  // Which field shows which entry or result; typing in an entry reaches the model.
  for (const ControlDescription& row : kControls) {
    // Only edit rows that name a Field are linked here; the shift and helix fields have no Field
    // and are connected by their own functions.
    const auto* slot = std::get_if<Edit * CalculatorWindow::*>(&row.slot);
    if (!slot || !row.field) continue;
    Edit* edit = this->**slot;
    const Field field = *row.field;
    // Indexed by the Field, so FieldEdit finds a field's edit without searching the table.
    fieldEdits_[IndexOf(field)] = edit;
    // textChanged also fires when ShowModel sets a text; FieldTextChanged returns at once while
    // syncing_ is set, so a text the model wrote is not fed back to it as typed.
    connect(edit, &QLineEdit::textChanged, this, [this, field] { FieldTextChanged(field); });
  }
  ConnectShiftFields();
  ConnectHelixField();
}

void CalculatorWindow::StartModelFromControls() {
  // The model starts from the selections the controls are created with.
  const PairButton pair = pairOnButton->Checked()    ? PairButton::On
                          : pairOffButton->Checked() ? PairButton::Off
                                                     : PairButton::Neither;
  // The selections come from the indices that CreateControl set from each row's `initial`, before
  // any handler was attached.
  Model.Load({pair, SelectedInputMode(*inputModeGroup), SelectedGivenDimension(*givenDimensionGroup),
              SelectedPitchSystem(*pitchSystemGroup), SelectedUnit(*unitGroup)});
  // Hands each field's design text to the model as if typed. A field that is neither an entry nor
  // editable is skipped by FieldTextChanged, and the model is not yet started, so ShowModel
  // changes no visibility here.
  for (std::size_t i = 0; i < kFieldCount; ++i) FieldTextChanged(static_cast<Field>(i));
  // Marks the model's present state as already shown, so the next ShowModel writes only those
  // fields the model changes after this point.
  for (std::size_t i = 0; i < kFieldCount; ++i) syncedRevision_[i] = Model.Revision(static_cast<Field>(i));
  // Called here as well, so tips are set even when no field text reached the model and ShowModel
  // never ran.
  RefreshToolTips();
  pairOnButton->SetSiblings({pairOffButton});
  pairOffButton->SetSiblings({pairOnButton});
}

void CalculatorWindow::SetTabChain(std::vector<std::pair<int, QWidget*>> tabOrder) {
  // Sorts by tab number. The numbers are distinct, so the order does not depend on the table's row
  // order.
  std::sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A radio group takes its place in the order through its items.
  std::vector<QWidget*> chain;
  const auto addStop = [&chain](QWidget* widget) {
    // A radio group contributes one stop per item, so the keys move through, for example, Blank,
    // PCD, Centers and Rack in turn.
    if (auto* group = dynamic_cast<RadioGroup*>(widget)) {
      for (int i = 0; i < group->ItemCount(); ++i) chain.push_back(group->Item(i));
    } else {
      chain.push_back(widget);
    }
  };
  // First the stops numbered below kFirstStopAfterButtons, then the six fixed widgets, then the
  // helix angle and hand (45 and 46).
  for (const auto& [order, widget] : tabOrder)
    if (order < kFirstStopAfterButtons) addStop(widget);
  // The buttons and the check box the order leaves out come after it, so
  // the keys reach them while every earlier stop keeps its place. Only the
  // keyboard gives them the focus: a click leaves it where it was.
  for (QWidget* widget : std::initializer_list<QWidget*>{outputToFileBox, sheetButton, aboutButton, closeAboutButton,
                                                         setupButton, closeSetupButton}) {
    widget->setFocusPolicy(Qt::TabFocus);
    chain.push_back(widget);
  }
  for (const auto& [order, widget] : tabOrder)
    if (order >= kFirstStopAfterButtons) addStop(widget);
  // Links each stop to the next; the chain is kept for FocusFirstControl.
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  tabChain_ = std::move(chain);
}

void CalculatorWindow::CalculateOnEnter() {
  // Return and the keypad's Enter, in a field the user types into: the
  // Calculate button's handler under the same guard.
  std::vector<Edit*> entries(fieldEdits_.begin(), fieldEdits_.end());
  entries.push_back(helixAngleEntry);
  for (Edit* edit : entries) {
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
      // The Started test stops Enter from calculating before START has been pressed.
      if (!edit->isReadOnly() && Model.Started()) RunFromUser([this] { Calculate(); });
    });
  }
}

void CalculatorWindow::RefreshToolTips() {
  const GearModes& modes = Model.Modes();
  const std::optional<LengthUnit> unit = modes.unit;
  // With no unit chosen, the tip points to the caption instead of naming a unit.
  const std::string unitName = !unit ? "the unit shown beside it" : *unit == LengthUnit::Metric ? "mm" : "inches";
  const std::optional<PitchSystem> system = modes.pitchSystem;
  const std::string angleNote = Model.RaisedAngleNote();
  // The model is shown after every change, while the tips change only with the unit, the pitch system, flycut mode,
  // a helix typed, which fields are entries and a raised angle.
  const bool keep = modes.angleChoice == AngleChoice::Keep;
  const bool helical = Model.HelixTyped();
  // A key made of everything the tips depend on. For example, metric with Module and no other
  // option gives "mmM", followed by one letter per field row, the raised-angle note and each
  // field's fitted note. When it equals the stored key the tips are left as they are.
  std::string state = unitName + (modes.flycut ? "+flycut" : "") + (keep ? "+keep" : "") + (helical ? "+helix" : "") +
                      (!system                          ? "?"
                       : *system == PitchSystem::Module ? "M"
                                                        : "D");
  for (const ControlDescription& row : kControls)
    if (row.field) state += IsEntry(*row.field, Model.Modes()) ? 'e' : 'r';
  state += angleNote;
  for (const ControlDescription& row : kControls)
    if (row.field) state += Model.FittedNote(*row.field);
  if (state == toolTipState_) return;
  toolTipState_ = std::move(state);
  for (const ControlDescription& row : kControls) {
    // The flycut text is used only when flycut mode is on and the row has one; the kept-angle and
    // helical lists below can override either.
    const char* text = modes.flycut && row.tip.flycut ? row.tip.flycut : row.tip.plain;
    for (const ModeTip& kept : kKeptAngleTips)
      if (keep && std::string_view(kept.name) == row.name) text = kept.tip;
    for (const ModeTip& helix : kHelicalTips)
      if (helical && std::string_view(helix.name) == row.name) text = helix.tip;
    // For a radio group this is still the '|'-joined text; it is split after the placeholders have
    // been filled in.
    const std::string tip = TipFor(text, unitName, modes);
    std::visit(
        [&](auto slot) {
          auto* control = this->*slot;
          using Control = std::remove_pointer_t<decltype(control)>;
          if constexpr (std::is_same_v<Control, Edit>) {
            // An edit with no Field, such as the shift or helix field, is always described as an
            // entry.
            const bool result = row.field && !IsEntry(*row.field, Model.Modes());
            const bool raised = row.field == Field::Angle && !angleNote.empty();
            std::string description =
                Wrapped(tip) + "\n" +
                Wrapped(result   ? "A result field (yellow unless changed in Setup): Calculate writes it."
                        : raised ? "An entry field: you type it. Orange while it shows the angle used in place of "
                                   "the one you typed."
                                 : "An entry field (pale aqua unless changed in Setup): you type it.");
            // Line order in the tip: the fitted note on top, then the raised-angle note, then the
            // tip, then the field's kind.
            if (raised) description = Wrapped(angleNote) + "\n" + description;
            if (const std::string fitted = row.field ? Model.FittedNote(*row.field) : ""; !fitted.empty())
              description = Wrapped(fitted) + "\n" + description;
            control->SetDescription(description);
          } else if constexpr (std::is_same_v<Control, RadioGroup>) {
            // Part 0 is the group's own tip and part i+1 belongs to item i. at() throws if a group
            // row gives fewer parts than its item count plus one; for example, the Pitch row gives
            // three parts for its two items.
            const std::vector<std::string> parts = SplitItems(tip.c_str());
            control->setToolTip(TipText(parts.at(0)));
            for (int i = 0; i < control->ItemCount(); ++i)
              control->Item(i)->setToolTip(TipText(parts.at(static_cast<std::size_t>(i) + 1)));
          } else {
            control->setToolTip(TipText(tip));
          }
        },
        row.slot);
  }
}

void CalculatorWindow::FieldTextChanged(Field field) {
  // Set while ShowModel writes the fields, so the model's own texts do not come back to it as
  // typing.
  if (syncing_) return;
  // Only a field open to typing takes the user's text: the entries, and the
  // pitch in Other mode, which the user may type over.
  if (!IsEntry(field, Model.Modes()) && FieldEdit(field)->isReadOnly()) return;
  Model.Type(field, FieldEdit(field)->Text());
  // The model may have emptied results that the change made stale; ShowModel brings the other
  // fields and controls into line.
  ShowModel();
}

void CalculatorWindow::ShowModel() {
  // The selections are shown first, outside the syncing_ guard.
  ShowSelections();
  syncing_ = true;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    // Each field's revision is compared with the one last written, so only the fields the model
    // changed are touched.
    if (Model.Revision(field) == syncedRevision_[i]) continue;
    syncedRevision_[i] = Model.Revision(field);
    const std::string text = Model.Shown(field);
    Edit* edit = FieldEdit(field);
    // Not while the user types the same text: the cursor stays where it is.
    if (edit->Text() != text) edit->SetText(text);
  }
  // The shift and helix fields are written under the same guard as the others.
  ShowShiftFields();
  ShowHelixField();
  syncing_ = false;
  // Before START, visibility, read-only state, colours and captions are left as BuildControls set
  // them.
  if (Model.Started()) {
    for (const ControlDescription& row : kControls) {
      QWidget* widget = std::visit([this](auto slot) -> QWidget* { return this->*slot; }, row.slot);
      const bool shown = Model.IsShown(row.shown);
      // setVisible is called only when the state differs from the model's.
      if (widget->isHidden() == shown) widget->setVisible(shown);
      if (row.field) {
        Edit* edit = FieldEdit(*row.field);
        // A nullopt from the model leaves the field's read-only state as it is.
        if (const std::optional<bool> readOnly = Model.ReadOnly(*row.field);
            readOnly && edit->isReadOnly() != *readOnly)
          edit->setReadOnly(*readOnly);
        const std::optional<FieldPaint> paint = Model.PaintOf(*row.field);
        // Repainted only when the background or the text colour differs from what the model asks
        // for.
        if (paint && (edit->BackColour() != paint->back || edit->FontColour() != paint->fore)) Paint(*row.field);
      }
      const auto* label = std::get_if<Label * CalculatorWindow::*>(&row.slot);
      if (label && row.caption) {
        // A nullopt from CaptionText leaves the label's text as it stands; labels without a
        // Caption, such as Gear Pair, are never rewritten.
        const std::optional<std::string> text = CaptionText(*row.caption, Model.Modes());
        if (text && (this->**label)->Caption() != *text) (this->**label)->SetCaption(*text);
      }
    }
  }
  // Runs on every call; RefreshToolTips returns early unless its key has changed.
  RefreshToolTips();
}

void CalculatorWindow::FocusFirstControl() {
  for (QWidget* widget : tabChain_) {
    // isVisibleTo judges visibility within the window, so the test also works before the window is
    // on screen.
    if (widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
      widget->setFocus(Qt::TabFocusReason);
      // As when the keyboard enters a field: its text is selected, so typing replaces it.
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
      return;
    }
  }
}

void CalculatorWindow::RunFromUser(const std::function<void()>& action) {
  // Every exception ends here in an error box, with its message completed by WithFullStop; nothing
  // is rethrown, so a handler run through this never lets an exception reach Qt's event loop.
  try {
    action();
  } catch (const std::exception& error) {
    dialogs_.ShowError(WithFullStop(error.what()));
  } catch (...) {
    // Exceptions not derived from std::exception carry no message, so a fixed text is shown for
    // them.
    dialogs_.ShowError(WithFullStop("Unexpected error"));
  }
}

void CalculatorWindow::Trace(const char* handler) {
  // Handler names are recorded in call order, and only while LogHandlers is set.
  if (LogHandlers) HandlerLog.emplace_back(handler);
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
  // Stays false when Shutdown throws: the error box is shown and the close is refused.
  bool mayClose = false;
  // A report that failed to close keeps the window open, so the user sees its error and may retry.
  RunFromUser([&] {
    // mayClose is set only after Shutdown has returned, so the window closes only once Shutdown
    // has finished without an error.
    Shutdown();
    mayClose = true;
  });
  if (mayClose)
    event->accept();
  else
    event->ignore();
}
