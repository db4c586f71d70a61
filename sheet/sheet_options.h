#pragma once
// The command line of formtool-sheet: the window's Pitch-mode entries as
// options. No Qt.
#include <optional>
#include <string>
#include <vector>

#include "calc/change_gears.h"
#include "calc/dividing_head_indexing.h"
#include "sheet/sheet_calculation.h"

struct SheetOptions {
  SheetEntries entries;
  std::string output = "form-tool.pdf";
  bool svg = false;
  bool help = false;
  // The dividing head the teeth are spaced on.
  bool indexing = true;
  std::int64_t headRatio = 40;
  PlateSet plates = BrownSharpePlates();
  // --button: the machinist's button diameter, in the sheet's unit.
  std::optional<long double> buttonDiameter;
  // The user's measuring pins, in the sheet's unit; none: 1.728 module.
  std::optional<long double> pinDiameter;
  // A helical gear's change gears: the table's lead screw pitch in the
  // sheet's unit and the gears on hand.
  std::optional<long double> tableScrew;
  std::vector<int> changeGears = kUsualChangeGears;
};

// Raises std::invalid_argument with a message for the user on an unknown,
// repeated, conflicting or incomplete option.
SheetOptions ParseSheetOptions(const std::vector<std::string>& arguments);

// The value of --plates: "bs", "cincinnati" or circles as "24,25,28/30,34",
// plates split by '/', circles by ','. Raises std::invalid_argument with a
// message for the user on anything else.
PlateSet ParsePlateSet(const std::string& value);

// The value of --head: the worm ratio, a whole number from 1 to 1000. Raises
// std::invalid_argument with a message for the user on anything else.
std::int64_t ParseHeadRatio(const std::string& value);

// The value of --button: a length above 0 in the sheet's unit (`metric`:
// mm) that the page does not give as 0. Raises std::invalid_argument with a
// message for the user on anything else. ParseButtonLength and
// CheckButtonPrinted are its two halves, as the command line judges them.
long double ParseButtonDiameter(const std::string& value, bool metric);
long double ParseButtonLength(const std::string& value);
void CheckButtonPrinted(long double diameter, const std::string& value, bool metric);

// The value of --pin: a length above 0 in the sheet's unit. Raises
// std::invalid_argument with a message for the user on anything else.
long double ParsePinDiameter(const std::string& value);

// The value of --helix: degrees, 0 (a spur gear) or above 0 and below 90,
// not so small that the sheet gives it as 0. Raises std::invalid_argument
// with a message for the user on anything else.
long double ParseHelixAngle(const std::string& value);

// The value of --table-screw: the lead screw's pitch, a length above 0.
long double ParseTableScrew(const std::string& value);

// The value of --change-gears: whole teeth split by ',', at least 2 gears
// and within the search's limits. Raises std::invalid_argument with a
// message for the user on anything else.
std::vector<int> ParseChangeGears(const std::string& value);

std::string SheetHelp();

// "NAME-1.svg" beside "NAME.pdf" (or beside NAME when it has no ".pdf").
std::string SvgPagePath(const std::string& pdfPath, std::size_t page);

// The pages of an earlier, longer sheet that stay beside a sheet of `pages`
// SVG pages (0 without --svg): the regular files SvgPagePath names from
// page `pages` + 1 on, up to the first that is not there. Never removed:
// only the user can tell a page of an old job from a file of their own.
std::vector<std::string> EarlierPagesLeft(const std::string& pdfPath, std::size_t pages);

// The note on such pages, or empty when there are none.
std::string EarlierPagesNote(const std::vector<std::string>& left);
