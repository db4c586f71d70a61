/*
 * Turns the sheet program's command-line arguments into SheetOptions, and supplies the help text
 * and the names of the per-page SVG files. ParseSheetOptions walks the arguments, splits any
 * --name=value, finds each name in the kOptions table and lets that row's function store the
 * value, often through a Parse... function that checks it and throws std::invalid_argument with a
 * message naming the option. Once every argument is read, rules across options are checked:
 * required options, pair-only and helix-only options, indexing conflicts and the button's printed
 * size. SvgPagePath, EarlierPagesLeft and EarlierPagesNote name the SVG pages and report files
 * left beyond the current page count.
 */
#include "sheet/sheet_options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "calc/number_text.h"
#include "calc/result_text.h"

namespace {

// A length above 0, read as the other numbers of the command line are.
long double ParsePositiveLength(const std::string& option, const std::string& meaning, const std::string& value) {
  // The message is built once, before reading, so both refusals below give the same text with the
  // value as typed.
  const std::string what = option + " takes " + meaning + ", a length greater than 0, not \"" + value + "\"";
  const long double length = ReadNumber(value, '.');
  // Written as !(length > 0) so that a NaN also fails; isfinite then refuses an infinite length.
  if (!(length > 0) || !std::isfinite(length)) throw std::invalid_argument(what);
  return length;
}

// Digits with at most one '.', no sign: "12", "0.5", ".5".
bool IsPlainDecimal(const std::string& text) {
  // The text must be non-empty, hold only digits and dots, and have at least one digit. find('.')
  // == rfind('.') allows at most one dot, since both are npos when there is none. So "1.2.3" (dots
  // at 1 and 3) is refused, and so is "." (no digit).
  return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
         text.find_first_of("0123456789") != std::string::npos && text.find('.') == text.rfind('.');
}

// A profile shift in modules: a plain decimal number, either sign (whether
// the gear can take it is the calculation's to judge, knowing its teeth).
std::string ParseShift(const std::string& option, const std::string& value) {
  // One leading character is skipped only when the first character that is not a sign sits at
  // index 1, so "-0.25" gives the body "0.25". With "+-1" the first such character is at 2,
  // nothing is skipped and the body keeps both signs, so IsPlainDecimal refuses it; a lone "-" has
  // no such character at all and is refused the same way.
  const std::size_t digits = value.find_first_not_of("+-") == 1 ? 1 : 0;
  const std::string body = value.substr(digits);
  const bool plain = IsPlainDecimal(body);
  // The number is read from the whole value, sign included; only the plainness check uses the
  // body.
  const long double shift = ReadNumber(value, '.');
  // Digits beyond every number read as 0: they are no shift of 0.
  const bool lost = shift == 0 && body.find_first_of("123456789") != std::string::npos;
  // Refused when the body is not a plain decimal, when nonzero digits read as 0, or when the
  // number is not finite.
  if (!plain || lost || !std::isfinite(shift)) {
    throw std::invalid_argument(option + " takes the profile shift in modules, a number such as 0.3 or -0.25, not \"" +
                                value + "\"");
  }
  // The text is kept as typed, not the number: CalculateSheet's ShiftEntry reads it again and
  // checks it against the gear's teeth and angle.
  return value;
}

// Only the exact lowercase words are taken: "Right" or "LEFT" is refused.
HelixHand ParseHand(const std::string& value) {
  if (value == "right") return HelixHand::Right;
  if (value == "left") return HelixHand::Left;
  throw std::invalid_argument("--hand takes right or left, not \"" + value + "\"");
}

// Nothing is a flag; Value takes any non-empty text not starting with "--"; WholeNumber also has
// to be digits only, checked in ParseSheetOptions.
enum class Takes { Nothing, Value, WholeNumber };

// One option of the command line: its name as typed, what value it takes, and a captureless
// function that stores the value in the options.
struct OptionRow {
  const char* name;
  Takes takes;
  void (*apply)(SheetOptions&, const std::string&);
};

// Find returns the first row whose name matches, and the names here are distinct. Several rows set
// two fields with the comma operator: --module and --dp also set isModule, and --shift,
// --pair-shift and --centres also set keepAngle.
const OptionRow kOptions[] = {
    {"--angle", Takes::Value, [](SheetOptions& o, const std::string& v) { o.entries.angle = v; }},
    {"--teeth", Takes::WholeNumber, [](SheetOptions& o, const std::string& v) { o.entries.teeth = v; }},
    {"--pair-teeth", Takes::WholeNumber, [](SheetOptions& o, const std::string& v) { o.entries.pairTeeth = v; }},
    {"--module", Takes::Value,
     [](SheetOptions& o, const std::string& v) { o.entries.pitch = v, o.entries.isModule = true; }},
    {"--dp", Takes::Value,
     [](SheetOptions& o, const std::string& v) { o.entries.pitch = v, o.entries.isModule = false; }},
    {"--inch", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.entries.metric = false; }},
    {"--metric", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.entries.metric = true; }},
    {"--flycut", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.entries.flycut = true; }},
    {"-o", Takes::Value, [](SheetOptions& o, const std::string& v) { o.output = v; }},
    {"--svg", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.svg = true; }},
    {"--head", Takes::Value, [](SheetOptions& o, const std::string& v) { o.headRatio = ParseHeadRatio(v); }},
    {"--plates", Takes::Value, [](SheetOptions& o, const std::string& v) { o.plates = ParsePlateSet(v); }},
    {"--button", Takes::Value, [](SheetOptions& o, const std::string& v) { o.buttonDiameter = ParseButtonLength(v); }},
    {"--pin", Takes::Value, [](SheetOptions& o, const std::string& v) { o.pinDiameter = ParsePinDiameter(v); }},
    {"--keep-angle", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.entries.keepAngle = true; }},
    {"--shift", Takes::Value,
     [](SheetOptions& o, const std::string& v) {
       // The comma operator runs left to right, so a shift that ParseShift refuses throws before
       // keepAngle is set.
       o.entries.shift = ParseShift("--shift", v), o.entries.keepAngle = true;
     }},
    {"--pair-shift", Takes::Value,
     [](SheetOptions& o, const std::string& v) {
       o.entries.pairShift = ParseShift("--pair-shift", v), o.entries.keepAngle = true;
     }},
    {"--centres", Takes::Value,
     [](SheetOptions& o, const std::string& v) {
       // The length is only checked here; its value is discarded and the text as typed is stored,
       // for the calculation to read.
       ParsePositiveLength("--centres", "the pair's centre distance in the sheet's unit", v);
       o.entries.centres = v, o.entries.keepAngle = true;
     }},
    {"--helix", Takes::Value,
     [](SheetOptions& o, const std::string& v) {
       // As with --centres, the helix is checked for its range and kept as text.
       ParseHelixAngle(v);
       o.entries.helix = v;
     }},
    {"--hand", Takes::Value, [](SheetOptions& o, const std::string& v) { o.entries.hand = ParseHand(v); }},
    {"--table-screw", Takes::Value, [](SheetOptions& o, const std::string& v) { o.tableScrew = ParseTableScrew(v); }},
    {"--change-gears", Takes::Value,
     [](SheetOptions& o, const std::string& v) { o.changeGears = ParseChangeGears(v); }},
    {"--no-indexing", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.indexing = false; }},
    {"--help", Takes::Nothing, [](SheetOptions& o, const std::string&) { o.help = true; }},
};

// A linear search of the table; nullptr for a name it does not hold, which the caller reports as
// unknown.
const OptionRow* Find(const std::string& name) {
  for (const OptionRow& row : kOptions) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// No sign, point or space: "+3", "3.0" and "" all fail.
bool IsDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// ---- The dividing head's values ----

// Digits only; values past `most` come back as most + 1 without overflowing.
std::int64_t DigitsValue(const std::string& text, std::int64_t most) {
  // The text must be digits only, as each caller checks with IsDigits first; an empty text gives
  // 0.
  std::int64_t value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
    // The test after every digit keeps value at most most * 10 + 9 before it returns, so long
    // digit strings cannot overflow. With most = 1000, "123456" runs 1, 12, 123, 1234 and returns
    // 1001.
    if (value > most) return most + 1;
  }
  return value;
}

std::string Lower(std::string text) {
  // tolower is given the char as unsigned char, since a negative char value is undefined for it.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Empty parts are kept: "24,,25" gives {"24", "", "25"}, a trailing separator gives a trailing "",
// and "" gives {""}. The callers rely on this to refuse empty plates, circles and gears.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

constexpr const char* kPlatesHint = "give bs, cincinnati or circles such as 24,25,28/30,34";

// A helix given and not 0 (empty or 0: spur gears).
bool IsHelical(const SheetEntries& entries) { return !entries.helix.empty() && ReadNumber(entries.helix, '.') != 0; }

// The helix's options make sense only with --helix; a helical gear's
// change gears need the table screw.
void CheckHelixOptions(const SheetOptions& options, const std::set<std::string>& seen) {
  // Without --helix, each of the helix-only options is refused.
  if (!seen.count("--helix")) {
    for (const char* helixOnly : {"--hand", "--table-screw", "--change-gears"}) {
      if (seen.count(helixOnly))
        throw std::invalid_argument(std::string(helixOnly) + " is for a helical gear: give --helix");
    }
    return;
  }
  // "--helix 0" names a spur gear: its options were accepted above, but no table screw is
  // required.
  if (!IsHelical(options.entries)) return;
  // The table screw is required once the helix is nonzero; the message gives the typical pitches
  // in the sheet's own unit first.
  if (!options.tableScrew) {
    throw std::invalid_argument(
        options.entries.metric
            ? "--table-screw is missing: a helical gear needs the table's lead screw pitch (in mm; 6 on many "
              "metric mills, 0.25 inch on many inch mills) for the change gears"
            : "--table-screw is missing: a helical gear needs the table's lead screw pitch (in inches; 0.25 on "
              "many inch mills, 6 mm on many metric mills) for the change gears");
  }
  // Pins are refused for a nonzero helix, even though --pin was read and stored without error.
  if (seen.count("--pin")) {
    throw std::invalid_argument(
        "--pin is for spur gears: over pins a helical gear measures otherwise than the spur gear its cutter is "
        "made for, and its sheet gives the span over teeth instead");
  }
}

}  // namespace

SheetOptions ParseSheetOptions(const std::vector<std::string>& arguments) {
  SheetOptions options;
  // seen holds each option's slot, so an option or its counterpart can be given once only.
  std::set<std::string> seen;
  // The button text is checked only after the loop, since its printed size depends on the unit,
  // and a later --inch or --metric may still change it.
  std::string buttonText;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::string value;
    bool inlineValue = false;
    // Only names starting with "--" are split, at the first '='; the value keeps any later '='.
    // "-o=x" stays whole and is reported as unknown.
    if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
      inlineValue = true;
    }
    const OptionRow* row = Find(name);
    // The message quotes the whole argument, value and all, as it was typed.
    if (row == nullptr) throw std::invalid_argument("unknown option \"" + arguments[i] + "\"");
    // --module and --dp name the one pitch, --inch and --metric the one unit.
    std::string slot = name;
    if (name == "--dp") slot = "--module";
    if (name == "--inch") slot = "--metric";
    // "--dp 8 --module 2" and "--metric --metric" are both refused here, the first because --dp
    // uses the --module slot.
    if (!seen.insert(slot).second) throw std::invalid_argument(name + " conflicts with an earlier option");
    const bool takesValue = row->takes != Takes::Nothing;
    if (takesValue && !inlineValue) {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(name + " needs a value");
      // The next argument is consumed as the value, so the loop skips it.
      value = arguments[++i];
    }
    if (!takesValue && inlineValue) throw std::invalid_argument(name + " takes no value");
    // Refuses both "--teeth=" and an empty next argument.
    if (takesValue && value.empty()) throw std::invalid_argument(name + " needs a value");
    // "-o --svg" forgot the name: the next option is never taken for a value.
    if (takesValue && value.rfind("--", 0) == 0) {
      // A value with a single dash, such as "--shift -0.25", still passes, so negative shifts can
      // be given.
      throw std::invalid_argument(name + " needs a value; \"" + value + "\" is an option, not a value for it");
    }
    // A gear has whole teeth, written in digits.
    if (row->takes == Takes::WholeNumber && !IsDigits(value)) {
      throw std::invalid_argument(name + " takes a whole number of teeth in digits, not \"" + value + "\"");
    }
    // The row's function may throw from its parser; the options are then abandoned with the
    // exception.
    row->apply(options, value);
    if (name == "--button") buttonText = value;
  }
  // Help is returned before the required options are checked, so "--help" works alone.
  if (options.help) return options;
  if (options.entries.teeth.empty()) throw std::invalid_argument("--teeth is missing");
  if (options.entries.pitch.empty()) throw std::invalid_argument("--module or --dp is missing");
  // Without a second gear, the options that only a pair uses are refused.
  if (options.entries.pairTeeth.empty()) {
    for (const char* pairOnly : {"--pair-shift", "--centres"}) {
      if (seen.count(pairOnly))
        throw std::invalid_argument(std::string(pairOnly) + " is for a pair: give --pair-teeth");
    }
  }
  CheckHelixOptions(options, seen);
  // A helical gear's change gears use the head's ratio without its plates.
  const bool helical = IsHelical(options.entries);
  // "--no-indexing --head 60" is refused for a spur gear but accepted with a nonzero helix;
  // --plates with --no-indexing is refused either way.
  if (!options.indexing && ((seen.count("--head") && !helical) || seen.count("--plates"))) {
    throw std::invalid_argument(helical ? "--no-indexing conflicts with --plates"
                                        : "--no-indexing conflicts with --head and --plates");
  }
  // Only a given button is checked, now with the final unit.
  if (options.buttonDiameter) CheckButtonPrinted(*options.buttonDiameter, buttonText, options.entries.metric);
  return options;
}

long double ParseButtonLength(const std::string& value) {
  return ParsePositiveLength("--button", "the button diameter in the sheet's unit", value);
}

// Checks the length as the page would format it: a text with no digit from 1 to 9 reads as zero,
// and the button is refused.
void CheckButtonPrinted(long double diameter, const std::string& value, bool metric) {
  // A button the page would give as 0.000 mm is no button.
  if (ResultText(ResultField::Length, diameter, metric).find_first_of("123456789") == std::string::npos) {
    throw std::invalid_argument("--button \"" + value + "\" is too small: the sheet gives lengths to " +
                                (metric ? "0.001 mm" : "0.0001 inch") + ", where it reads 0");
  }
}

// For a caller that knows the unit already: the length check and the printed-size check in one
// call.
long double ParseButtonDiameter(const std::string& value, bool metric) {
  const long double diameter = ParseButtonLength(value);
  CheckButtonPrinted(diameter, value, metric);
  return diameter;
}

long double ParsePinDiameter(const std::string& value) {
  return ParsePositiveLength("--pin", "the pins' diameter in the sheet's unit", value);
}

PlateSet ParsePlateSet(const std::string& value) {
  if (value.empty()) throw std::invalid_argument(std::string("--plates needs a value: ") + kPlatesHint);
  // The set names are compared without case, so "BS" and "Cincinnati" work; the circle numbers are
  // read from the value as given.
  const std::string name = Lower(value);
  if (name == "bs") return BrownSharpePlates();
  if (name == "cincinnati") return CincinnatiPlates();
  // A value with no digit at all is taken as a misspelt set name; one with digits goes on to
  // circle parsing, so "bs2" fails there.
  if (value.find_first_of("0123456789") == std::string::npos) {
    throw std::invalid_argument("--plates: unknown plate set \"" + value + "\"; " + kPlatesHint);
  }
  PlateSet set{"own", {}, false};
  const std::vector<std::string> plates = Split(value, '/');
  // The number of plates is checked before any circle is read.
  if (plates.size() > kMostPlates) {
    throw std::invalid_argument("--plates: more than " + std::to_string(kMostPlates) + " plates");
  }
  for (std::size_t p = 0; p < plates.size(); ++p) {
    const std::string plateName = "plate " + std::to_string(p + 1);
    // An empty plate comes from "24//30" or a '/' at either end.
    if (plates[p].empty()) throw std::invalid_argument("--plates: " + plateName + " is empty; " + kPlatesHint);
    const std::vector<std::string> circles = Split(plates[p], ',');
    if (circles.size() > kMostCirclesPerPlate) {
      throw std::invalid_argument("--plates: " + plateName + " has more than " + std::to_string(kMostCirclesPerPlate) +
                                  " circles");
    }
    std::vector<int> holes;
    for (const std::string& circle : circles) {
      if (circle.empty()) {
        throw std::invalid_argument("--plates: a circle of " + plateName + " is empty (two commas, or one at an end)");
      }
      // A negative number such as "-24" is recognised so that it is reported against the fewest
      // holes rather than as no whole number.
      const bool negative = circle[0] == '-' && IsDigits(circle.substr(1));
      if (!IsDigits(circle) && !negative) {
        throw std::invalid_argument("--plates: \"" + circle + "\" in " + plateName + " is not a whole number of holes");
      }
      // A negative count becomes 0, and an overlong one is capped at kMostHoles + 1 so that the
      // check below reports it.
      const std::int64_t count = negative ? 0 : DigitsValue(circle, kMostHoles);
      if (count < kFewestHoles) {
        throw std::invalid_argument("--plates: \"" + circle + "\" in " + plateName + ": a circle has at least " +
                                    std::to_string(kFewestHoles) + " holes");
      }
      if (count > kMostHoles) {
        throw std::invalid_argument("--plates: \"" + circle + "\" in " + plateName + ": no index plate has more than " +
                                    std::to_string(kMostHoles) + " holes on a circle");
      }
      // Duplicates are refused within one plate only; two plates may share a circle.
      if (std::find(holes.begin(), holes.end(), count) != holes.end()) {
        throw std::invalid_argument("--plates: " + plateName + " lists the " + std::to_string(count) +
                                    "-hole circle twice");
      }
      holes.push_back(static_cast<int>(count));
    }
    // Each plate's circles are sorted ascending; the plates keep the order given.
    std::sort(holes.begin(), holes.end());
    set.plates.push_back(holes);
  }
  return set;
}

long double ParseHelixAngle(const std::string& value) {
  const std::string range = "the helix angle in degrees, 0 for a spur gear or above 0 and below 90";
  // Only a leading '-' is handled: "+5" fails IsPlainDecimal and is refused.
  const bool negative = !value.empty() && value[0] == '-';
  if (!IsPlainDecimal(negative ? value.substr(1) : value)) {
    throw std::invalid_argument("--helix takes " + range + ", not \"" + value + "\"");
  }
  const long double degrees = ReadNumber(value, '.');
  // Digits beyond every number read as 0: they are no spur gear.
  const bool lost = degrees == 0 && value.find_first_of("123456789") != std::string::npos;
  // "-0" and "-0.0" are taken as 0, a spur gear; every other negative value, including digits that
  // read as 0, is refused next.
  if (negative && !lost && degrees == 0) return 0;
  if (negative) throw std::invalid_argument("--helix: \"" + value + "\" is negative; give " + range);
  // 90 and above is refused, and so is an infinite value.
  if (!std::isfinite(degrees) || degrees >= 90) {
    throw std::invalid_argument("--helix: \"" + value + "\" is 90 degrees or more; give " + range);
  }
  // The sheet gives angles to 0.001 degree; a helix it would print as 0 is none to set.
  if (lost || (degrees > 0 && degrees < 0.0005L)) {
    throw std::invalid_argument("--helix \"" + value +
                                "\" is too small: the sheet gives angles to 0.001 degree, where it reads 0; give " +
                                range);
  }
  return degrees;
}

long double ParseTableScrew(const std::string& value) {
  return ParsePositiveLength("--table-screw", "the table's lead screw pitch in the sheet's unit", value);
}

std::vector<int> ParseChangeGears(const std::string& value) {
  const std::string hint = "give the teeth of each gear, split by commas, such as 24,24,28,32,40";
  std::vector<int> gears;
  // Since Split keeps empty parts, an empty value yields one empty gear and is refused as such.
  for (const std::string& gear : Split(value, ',')) {
    if (gear.empty()) {
      throw std::invalid_argument("--change-gears: a gear is empty (two commas, or one at an end); " + hint);
    }
    if (!IsDigits(gear)) {
      throw std::invalid_argument("--change-gears: \"" + gear + "\" is not a whole number of teeth; " + hint);
    }
    // A repeated size is kept, for two gears of that size as the help text says.
    const std::int64_t teeth = DigitsValue(gear, kMostChangeGearTeeth);
    if (teeth < 1 || teeth > kMostChangeGearTeeth) {
      throw std::invalid_argument("--change-gears: \"" + gear + "\": a change gear has from 1 to " +
                                  std::to_string(kMostChangeGearTeeth) + " teeth");
    }
    gears.push_back(static_cast<int>(teeth));
    // The count is checked after each gear is added, so the error comes as soon as one gear too
    // many is read, before the rest are parsed.
    if (gears.size() > static_cast<std::size_t>(kMostChangeGears)) {
      throw std::invalid_argument("--change-gears: more than " + std::to_string(kMostChangeGears) + " gears");
    }
  }
  // A train takes at least two gears: "40" alone is refused.
  if (gears.size() < 2) throw std::invalid_argument("--change-gears: a train needs at least 2 gears; " + hint);
  return gears;
}

std::int64_t ParseHeadRatio(const std::string& value) {
  const std::string range = "a whole number from 1 to " + std::to_string(kMostHeadRatio);
  if (value.empty()) throw std::invalid_argument("--head needs a value: the worm ratio, " + range);
  // A leading '-' gets its own message; any other non-digit text falls to the next check.
  if (value[0] == '-') throw std::invalid_argument("--head: \"" + value + "\" is negative; the worm ratio is " + range);
  if (!IsDigits(value)) {
    throw std::invalid_argument("--head: \"" + value + "\" is not a whole number; the worm ratio is " + range);
  }
  // DigitsValue caps overlong numbers, so "99999999999999999999" is reported as out of range
  // rather than overflowing.
  const std::int64_t ratio = DigitsValue(value, kMostHeadRatio);
  if (ratio < 1 || ratio > kMostHeadRatio) {
    throw std::invalid_argument("--head: \"" + value + "\" is out of range; the worm ratio is " + range);
  }
  return ratio;
}

namespace {

// What the program writes.
constexpr const char* kHelpSummary =
    "Usage: formtool-sheet --teeth N (--module M | --dp P) [options]\n"
    "\n"
    "Writes a printable A4 sheet (PDF, a page per gear) of the two-button form\n"
    "tool for a spur gear or a pair: the results the calculator window shows for\n"
    "the same entries in Pitch mode, the tool in a tooth space drawn to a stated\n"
    "scale with a scale bar, and how far the flank it cuts lies from the true\n"
    "involute: the total, form and slope profile deviations over the active\n"
    "profile with the ISO 1328-1 class each reaches, a profile chart, and the\n"
    "change of the tooth thickness. An Indexing box tells how to turn the\n"
    "dividing head for every tooth. A Measuring box gives what to read on the cut\n"
    "teeth: chordal thickness and addendum, span over teeth and over two pins,\n"
    "nominal and as the classic tool and the fitted buttons cut them. For a\n"
    "pair, each page rates its gear against the other gear's tip and also gives\n"
    "the contact ratio. Beside the classic tool stand fitted buttons: the\n"
    "diameter, centres and depth whose flank has the least total deviation,\n"
    "with the class they reach. Where the boxes would leave the tool's view\n"
    "too little room, a gear's Measuring and Indexing boxes go on a\n"
    "continuation page right after its page. A helical gear (--helix) is cut\n"
    "with the cutter of the spur gear it forms in the normal plane; its Helix\n"
    "box gives the lead, how to swing the table and the change gears.\n"
    "\n";

// The options, one by one.
constexpr const char* kHelpOptions =
    "  --angle DEG       pressure angle in degrees (default 20); raised, as in the\n"
    "                    window, until the teeth are free of undercut, unless the\n"
    "                    angle is kept\n"
    "  --teeth N         teeth of the (first) gear, a whole number, at least 3\n"
    "  --pair-teeth N    teeth of the second gear, a whole number: a pair, a page\n"
    "                    (and its continuation) for each gear\n"
    "  --module M        module in millimetres per tooth\n"
    "  --dp P            diametral pitch in teeth per inch (instead of --module)\n"
    "  --metric          lengths in millimetres (default)\n"
    "  --inch            lengths in inches\n"
    "  --keep-angle      keep the angle and shift the profile instead: the gear\n"
    "                    meshes with standard gears of the angle; the first gear\n"
    "                    takes the least shift free of undercut, the mate none\n"
    "  --shift X         the first gear's profile shift in modules (keeps the angle)\n"
    "  --pair-shift X    the second gear's profile shift in modules (keeps the angle)\n"
    "  --centres A       a pair's centre distance in the sheet's unit, as an\n"
    "                    existing housing has it (keeps the angle): the first gear\n"
    "                    takes the shift it needs, the mate keeps its own\n"
    "  --flycut          axial and radial infeeds of a flycutter in place of the\n"
    "                    button centres and form tool depth\n"
    "  -o FILE.pdf       the sheet to write (default form-tool.pdf); an existing\n"
    "                    file is replaced only once every new file is complete,\n"
    "                    keeping its permissions; a folder, FIFO, device or a\n"
    "                    write-protected file is refused\n"
    "  --svg             also write each page as FILE-1.svg, FILE-2.svg beside it;\n"
    "                    pages of an earlier, longer sheet are named, never removed\n"
    "  --head R          worm ratio of the dividing head (default 40; rotary\n"
    "                    tables often have 60, 72, 90 or 120)\n"
    "  --plates SET      index plates: bs (default; 15-20 / 21-33 / 37-49 holes),\n"
    "                    cincinnati (one plate, two faces, 24-66 holes) or your\n"
    "                    own circles, plate by plate: 24,25,28/30,34\n"
    "  --button D        your own button diameter, in the sheet's unit: a tool of\n"
    "                    it, headed Your buttons, fits only the centres and depth\n"
    "  --pin D           diameter of your measuring pins (or balls) in the sheet's\n"
    "                    unit, for the Measuring box (default 1.728 module, that is\n"
    "                    1.728/DP); pins that would not sit on the flanks and stand\n"
    "                    above the tips of every gear are refused\n"
    "  --helix DEG       a helical gear: the helix angle at the pitch circle in\n"
    "                    degrees, above 0 and below 90 (0: a spur gear); the\n"
    "                    pitch given is then the normal pitch, the cutter's,\n"
    "                    and a Helix box gives the lead, the table setting\n"
    "                    and the change gears\n"
    "  --hand H          the helix's hand: right (default) or left; a pair's\n"
    "                    second gear has the other\n"
    "  --table-screw P   pitch of the table's lead screw in the sheet's unit,\n"
    "                    needed with --helix (6 mm or 0.25 inch on many mills)\n"
    "  --change-gears L  the change gears on hand, teeth split by commas (default\n"
    "                    24,24,28,32,40,44,48,56,64,72,86,100; repeat a size for\n"
    "                    two gears); the head's ratio is that of --head\n"
    "  --no-indexing     leave the Indexing box off the pages (it gives only exact\n"
    "                    settings: plain, compound or differential indexing,\n"
    "                    or says that nothing serves)\n"
    "  --help            show this text\n"
    "\n";

// How values are written, what is printed and how the program ends.
constexpr const char* kHelpUsage =
    "Options that take a value also accept --name=value; a value cannot start\n"
    "with \"--\". Numbers use '.' as the decimal point. The names of the files\n"
    "written are listed on standard output, one per line. On a bad option, fewer\n"
    "than 3 teeth, pins that do not fit or an arithmetic error of the calculation\n"
    "the program writes no file and exits with status 2 (options, pins) or 1\n"
    "(calculation, drawing or writing).\n"
    "\n"
    "Example: formtool-sheet --angle 20 --teeth 30 --module 1 -o gear30.pdf --svg\n";

}  // namespace

// The summary, the list of options and the usage notes, in that order.
std::string SheetHelp() { return std::string(kHelpSummary) + kHelpOptions + kHelpUsage; }

std::string SvgPagePath(const std::string& pdfPath, std::size_t page) {
  std::string stem = pdfPath;
  const std::string suffix = ".pdf";
  // The suffix is removed only when the name is longer than ".pdf" and ends in exactly that, with
  // the same case: "a.pdf" with page 3 gives "a-3.svg", "out.PDF" gives "out.PDF-1.svg", and
  // ".pdf" gives ".pdf-1.svg".
  if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
    stem.resize(stem.size() - suffix.size());
  }
  return stem + "-" + std::to_string(page) + ".svg";
}

std::vector<std::string> EarlierPagesLeft(const std::string& pdfPath, std::size_t pages) {
  std::vector<std::string> left;
  // Counting starts at the page after the sheet's last and stops at the first number with no file,
  // so a gap ends the search: with 2 pages and files -3, -4 and -6, only -3 and -4 are returned.
  for (std::size_t page = pages + 1;; ++page) {
    const std::string path = SvgPagePath(pdfPath, page);
    struct stat info;
    // A path that is missing, cannot be examined or is no regular file, such as a folder, ends the
    // list.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return left;
    left.push_back(path);
  }
}

std::string EarlierPagesNote(const std::vector<std::string>& left) {
  // With no files left over, the note is empty.
  if (left.empty()) return {};
  if (left.size() == 1) {
    return left.front() +
           " stays from an earlier sheet; it is not a page of this one, so remove it before printing "
           "the pages";
  }
  // Two files are joined with "and", more with "to" from the first to the last, such as "x-3.svg
  // to x-5.svg".
  return left.front() + (left.size() == 2 ? " and " : " to ") + left.back() +
         " stay from an earlier sheet; they are not pages of this one, so remove them before printing the pages";
}
