/*
 * Tests the command-line reader for a sheet. ParseSheetOptions turns an argument list into
 * SheetOptions: the window's entries kept as typed text, the output path and the SVG switch, the
 * dividing head and plates, and the helical gear's options. It refuses a bad line by throwing
 * std::invalid_argument with a message. RefusalOf turns each call into that message or "accepted",
 * so most tests are tables of exact texts. Beside it are ParseHeadRatio and ParsePlateSet for the
 * dividing head, the SVG page names and the note on pages left from an earlier sheet, and the help
 * text.
 */
#include "sheet/sheet_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using Args = std::vector<std::string>;

// One full command line, then a bare one whose fields show the defaults: angle "20", module,
// metric, no flycut, no pair gear and no SVG pages.
TEST(SheetOptions, EntriesAsTheWindowTakesThem) {
  // Mixes the "--opt value" and "--opt=value" forms; --dp with --inch clears both isModule and
  // metric, and each entry stays the string typed, such as "14.5".
  const SheetOptions o = ParseSheetOptions({"--angle", "14.5", "--teeth", "12", "--pair-teeth=40", "--dp", "10",
                                            "--inch", "--flycut", "-o", "a.pdf", "--svg"});
  EXPECT_EQ(o.entries.angle, "14.5");
  EXPECT_EQ(o.entries.teeth, "12");
  EXPECT_EQ(o.entries.pairTeeth, "40");
  EXPECT_EQ(o.entries.pitch, "10");
  EXPECT_FALSE(o.entries.isModule);
  EXPECT_FALSE(o.entries.metric);
  EXPECT_TRUE(o.entries.flycut);
  EXPECT_EQ(o.output, "a.pdf");
  EXPECT_TRUE(o.svg);

  // Only teeth and a module are given, so every other field keeps its default.
  const SheetOptions d = ParseSheetOptions({"--teeth", "30", "--module", "1"});
  EXPECT_EQ(d.entries.angle, "20");
  EXPECT_TRUE(d.entries.isModule);
  EXPECT_TRUE(d.entries.metric);
  EXPECT_FALSE(d.entries.flycut);
  EXPECT_TRUE(d.entries.pairTeeth.empty());
  EXPECT_FALSE(d.svg);
  // --help alone is accepted with no teeth or pitch given.
  EXPECT_TRUE(ParseSheetOptions({"--help"}).help);
}

// Each line here is refused with std::invalid_argument; the exact message is not checked, only the
// exception's type.
TEST(SheetOptions, BadCommandLinesAreRefused) {
  const Args cases[] = {
      {"--teeth", "30"},                                 // no pitch
      {"--module", "1"},                                 // no teeth
      {"--teeth", "30", "--module"},                     // value missing
      {"--teeth", "30", "--module", "1", "--dp", "10"},  // two pitches
      {"--teeth", "30", "--module", "1", "--inch", "--metric"},
      {"--teeth", "30", "--teeth", "31", "--module", "1"},  // repeated
      {"--teeth", "30", "--module", "1", "--colour"},       // unknown
      {"--teeth", "30", "--module", "1", "--svg=yes"},      // a switch with a value
      {"--teeth=", "--module", "1"},                        // empty value
      {"30", "--module", "1"},                              // a bare word
  };
  for (const Args& args : cases) {
    std::string line;
    // The arguments joined by blanks are printed with a failing case, so the log shows which line
    // was accepted.
    for (const std::string& a : args) line += a + " ";
    EXPECT_THROW(ParseSheetOptions(args), std::invalid_argument) << line;
  }
}

// The message of a refused command line.
std::string RefusalOf(const Args& args) {
  // Exceptions other than std::invalid_argument are not caught here, so they fail the calling test
  // instead of reading as a refusal.
  try {
    ParseSheetOptions(args);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  // Reached only when parsing returned, which the tables write as "accepted".
  return "accepted";
}

// Tooth counts must be plain digits: a fraction, an exponent, a sign or a leading blank is
// refused, and the message quotes the value as typed.
TEST(SheetOptions, TeethAreWholeNumbersInDigits) {
  const struct {
    Args args;
    std::string message;
  } cases[] = {
      {{"--teeth", "30.5", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \"30.5\""},
      {{"--teeth", "3.5", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \"3.5\""},
      {{"--teeth", "30", "--pair-teeth=15.5", "--module", "1"},
       "--pair-teeth takes a whole number of teeth in digits, not \"15.5\""},
      {{"--teeth", "30.0", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \"30.0\""},
      {{"--teeth", "1e2", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \"1e2\""},
      {{"--teeth", "+30", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \"+30\""},
      {{"--teeth", " 30", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \" 30\""},
      {{"--teeth", "-30", "--module", "1"}, "--teeth takes a whole number of teeth in digits, not \"-30\""},
      {{"--teeth", "30", "--pair-teeth", "15", "--module", "1.5"}, "accepted"},
  };
  for (const auto& c : cases) {
    // The trace names the second argument, the value after the first --teeth.
    SCOPED_TRACE(c.args[1]);
    // The last case is accepted: --module keeps its fraction "1.5", and "--pair-teeth 15" in the
    // separate form passes the same digit rule.
    EXPECT_EQ(RefusalOf(c.args), c.message);
  }
  // Other values keep their fractions: the pitch and the angle are lengths and angles.
  EXPECT_EQ(RefusalOf({"--angle", "14.5", "--teeth", "30", "--dp", "2.5"}), "accepted");
}

// The next option is never taken for a forgotten value; a value may start
// with one dash (a negative angle is the calculation's to refuse).
TEST(SheetOptions, AnOptionInPlaceOfAValueIsAMissingValue) {
  // An argument starting with two dashes is never taken as a value, not even after "=" as in
  // "--module=--1". One dash is allowed, so "-20" and "-x.pdf" pass.
  const struct {
    Args args;
    std::string message;
  } cases[] = {
      {{"--teeth", "30", "--module", "1", "-o", "--svg"},
       "-o needs a value; \"--svg\" is an option, not a value for it"},
      {{"--teeth", "--module", "1"}, "--teeth needs a value; \"--module\" is an option, not a value for it"},
      {{"--teeth", "30", "--module", "--inch"}, "--module needs a value; \"--inch\" is an option, not a value for it"},
      {{"--teeth", "30", "--module=--1"}, "--module needs a value; \"--1\" is an option, not a value for it"},
      {{"--angle", "-20", "--teeth", "30", "--module", "1"}, "accepted"},
      {{"--teeth", "30", "--module", "1", "-o", "-x.pdf"}, "accepted"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    // Exact text: the message names the option missing its value and quotes the argument that
    // stood in its place.
    EXPECT_EQ(RefusalOf(c.args), c.message);
  }
}

// Any shift option keeps the angle; each is taken as typed, either sign.
TEST(SheetOptions, KeepingTheAngle) {
  // Each shift value is compared as a string, so ".36" and "+0.36" must come back unchanged rather
  // than as parsed numbers.
  const struct {
    Args extra;
    bool keep;
    const char *shift, *pairShift, *centres;
  } cases[] = {
      {{}, false, "", "", ""},
      {{"--keep-angle"}, true, "", "", ""},
      {{"--shift", "-0.25"}, true, "-0.25", "", ""},
      {{"--shift=0"}, true, "0", "", ""},
      {{"--pair-shift", ".36"}, true, "", ".36", ""},
      {{"--centres", "26.5"}, true, "", "", "26.5"},
      {{"--keep-angle", "--shift", "0.6", "--pair-shift", "+0.36"}, true, "0.6", "+0.36", ""},
  };
  for (const auto& c : cases) {
    // A pair, 12 and 40 teeth with module 1; each case's options are appended to it.
    Args args = {"--teeth", "12", "--pair-teeth", "40", "--module", "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const SheetEntries e = ParseSheetOptions(args).entries;
    // With no extra options keepAngle is false; --shift, --pair-shift or --centres alone sets it,
    // as --keep-angle does.
    EXPECT_EQ(e.keepAngle, c.keep);
    EXPECT_EQ(e.shift, c.shift);
    EXPECT_EQ(e.pairShift, c.pairShift);
    EXPECT_EQ(e.centres, c.centres);
  }
  for (const std::string& bad :
       {std::string("abc"), std::string("0.3.1"), std::string("1e2"), std::string("-"), std::string("+"),
        std::string("."), std::string("0x1"), std::string("1,5"), std::string("--1"), std::string(5000, '9')}) {
    // Each malformed number is refused. The 5000-digit value tests one too long to read, and only
    // its first 20 characters are printed on failure.
    EXPECT_NE(RefusalOf({"--teeth", "12", "--module", "1", "--shift", bad}), "accepted") << bad.substr(0, 20);
  }
  // A second --shift is refused as a conflict, not taken as overriding the first.
  EXPECT_EQ(RefusalOf({"--teeth", "12", "--module", "1", "--shift", "1", "--shift", "2"}),
            "--shift conflicts with an earlier option");
}

TEST(SheetOptions, DividingHeadAndPlates) {
  // Defaults: indexing on, a head ratio of 40 and the plate set named "bs".
  const SheetOptions d = ParseSheetOptions({"--teeth", "30", "--module", "1"});
  EXPECT_TRUE(d.indexing);
  EXPECT_EQ(d.headRatio, 40);
  EXPECT_EQ(d.plates.name, "bs");

  // In "24,25/30" a slash separates plates and a comma separates a plate's circles, giving two
  // plates: {24, 25} and {30}.
  const SheetOptions o = ParseSheetOptions({"--teeth", "30", "--module", "1", "--head", "90", "--plates=24,25/30"});
  EXPECT_EQ(o.headRatio, 90);
  ASSERT_EQ(o.plates.plates.size(), 2u);
  EXPECT_EQ(o.plates.plates[0], (std::vector<int>{24, 25}));
  EXPECT_EQ(o.plates.plates[1], (std::vector<int>{30}));
  EXPECT_EQ(ParseSheetOptions({"--teeth", "30", "--module", "1", "--plates", "cincinnati"}).plates.name, "cincinnati");
  EXPECT_FALSE(ParseSheetOptions({"--teeth", "30", "--module", "1", "--no-indexing"}).indexing);

  // Bad head and plate values, a repeated --plates, and --head with --no-indexing on a spur gear
  // are all refused.
  const Args refused[] = {
      {"--teeth", "30", "--module", "1", "--head", "0"},
      {"--teeth", "30", "--module", "1", "--head", "40.5"},
      {"--teeth", "30", "--module", "1", "--head", "forty"},
      {"--teeth", "30", "--module", "1", "--plates", ""},
      {"--teeth", "30", "--module", "1", "--plates", "24,,25"},
      {"--teeth", "30", "--module", "1", "--plates", "24/"},
      {"--teeth", "30", "--module", "1", "--plates", "24,x"},
      {"--teeth", "30", "--module", "1", "--plates", "brown"},
      {"--teeth", "30", "--module", "1", "--plates", "bs", "--plates", "cincinnati"},
      {"--teeth", "30", "--module", "1", "--no-indexing", "--head", "60"},
      {"--teeth", "30", "--module", "1", "--head"},
  };
  for (const Args& args : refused) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const std::string message = RefusalOf(args);
    EXPECT_NE(message, "accepted");
    // Each message names the option it refuses.
    EXPECT_TRUE(message.find("--head") != std::string::npos || message.find("--plates") != std::string::npos ||
                message.find("--no-indexing") != std::string::npos)
        << message;
  }
}

TEST(SheetOptions, SvgPagesStandBesideThePdf) {
  // The ".pdf" ending is replaced by "-k.svg": "out/gear.pdf", page 1, gives "out/gear-1.svg". A
  // name without that ending, "gear", just gets "-2.svg". ".pdf" alone is kept whole as the name.
  EXPECT_EQ(SvgPagePath("out/gear.pdf", 1), "out/gear-1.svg");
  EXPECT_EQ(SvgPagePath("gear", 2), "gear-2.svg");
  EXPECT_EQ(SvgPagePath(".pdf", 1), ".pdf-1.svg");
}

// Pages numbered on past those just written stay from an earlier sheet, up
// to the first gap; only regular files count as pages.
TEST(SheetOptions, EarlierPagesLeftAreNamedNotRemoved) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer; it returns
  // null on failure.
  std::string folder = (fs::temp_directory_path() / "formtool-pages-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string pdf = folder + "/g.pdf";
  // Page k of the sheet whose PDF is g.pdf is g-k.svg in the same folder.
  const auto page = [&](int k) { return folder + "/g-" + std::to_string(k) + ".svg"; };
  const struct {
    std::vector<int> present;
    std::size_t written;
    // Worked cases: pages 1 to 4 present with 1 written leaves 2 to 4. With 1, 2 and 4 present and
    // none written the run stops at the gap at 3. With 1 and 3 present and 1 written, page 2 is
    // missing, so no note.
    std::string note;
  } cases[] = {
      {{1, 2, 3, 4}, 1, page(2) + " to " + page(4) + " stay from an earlier sheet; they are not pages of this one"},
      {{1, 2, 3, 4}, 0, page(1) + " to " + page(4) + " stay from an earlier sheet"},
      {{1, 2, 4}, 0, page(1) + " and " + page(2) + " stay from an earlier sheet"},
      {{1, 2}, 1, page(2) + " stays from an earlier sheet; it is not a page of this one"},
      {{1, 2}, 2, ""},
      {{1, 3}, 1, ""},
  };
  for (const auto& c : cases) {
    // The folder is emptied before each case so earlier cases leave no pages behind.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    for (int k : c.present) std::ofstream(page(k)) << "old page";
    const std::string note = EarlierPagesNote(EarlierPagesLeft(pdf, c.written));
    // Only a prefix is compared, so the note may say more after the expected words; the next check
    // makes sure an empty note is expected exactly when no note is.
    EXPECT_EQ(note.substr(0, c.note.size()), c.note) << c.present.size() << " pages, " << c.written << " written";
    EXPECT_EQ(note.empty(), c.note.empty()) << note;
    // Listing the earlier pages leaves every file in place.
    for (int k : c.present) EXPECT_TRUE(fs::exists(page(k)));
  }
  // A folder in the place of the next page ends the run of pages.
  fs::remove(page(2));
  // A directory named g-2.svg is not a regular file, so with page 1 written the run ends before it
  // and nothing is listed.
  fs::create_directory(page(2));
  EXPECT_EQ(EarlierPagesLeft(pdf, 1), std::vector<std::string>{});
  // The temporary folder is removed with everything in it.
  fs::remove_all(folder);
}

TEST(SheetOptions, HelpNamesEveryOption) {
  const std::string help = SheetHelp();
  for (const char* option : {"--angle", "--teeth", "--pair-teeth", "--module", "--dp", "--inch", "--metric", "--flycut",
                             "-o", "--svg", "--head", "--plates", "--button", "--no-indexing", "--help", "--keep-angle",
                             "--shift", "--pair-shift", "--centres"}) {
    // Two blanks before each name make the test look for the option where the help lists it, not
    // merely mentioned in prose.
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
}

// ---- The dividing head's values ----

TEST(IndexingOptions, ReadsGoodValues) {
  // A head ratio runs from 1 to 1000, both ends included, and leading zeros are read away: "0120"
  // gives 120.
  EXPECT_EQ(ParseHeadRatio("40"), 40);
  EXPECT_EQ(ParseHeadRatio("1"), 1);
  EXPECT_EQ(ParseHeadRatio("1000"), 1000);
  EXPECT_EQ(ParseHeadRatio("0120"), 120);
  EXPECT_EQ(ParsePlateSet("bs").plates, BrownSharpePlates().plates);
  // Set names are matched without regard to case, and the name returned is lower case.
  EXPECT_EQ(ParsePlateSet("BS").name, "bs");
  EXPECT_EQ(ParsePlateSet("Cincinnati").plates, CincinnatiPlates().plates);
  EXPECT_TRUE(ParsePlateSet("cincinnati").twoSided);
  // Circles within a plate are sorted, 28,24,25 becoming 24,25,28, while the plates keep their
  // order; a listed set is named "own" and is not two-sided.
  const PlateSet own = ParsePlateSet("28,24,25/34,30");
  EXPECT_EQ(own.name, "own");
  EXPECT_FALSE(own.twoSided);
  EXPECT_EQ(own.plates, (std::vector<std::vector<int>>{{24, 25, 28}, {30, 34}}));
}

struct BadValue {
  const char* value;
  // Matched as a substring of the thrown message, so a case may give only the part that matters.
  const char* message;  // a part of the message
};

TEST(IndexingOptions, RefusesBadHeadRatios) {
  const BadValue cases[] = {
      {"", "--head needs a value"},
      {"0", "\"0\" is out of range"},
      {"-40", "\"-40\" is negative"},
      {"40.5", "\"40.5\" is not a whole number"},
      {"4e1", "is not a whole number"},
      {" 40", "is not a whole number"},
      {"forty", "is not a whole number"},
      {"1001", "\"1001\" is out of range; the worm ratio is a whole number from 1 to 1000"},
      {"99999999999999999999999", "is out of range"},
  };
  for (const BadValue& c : cases) {
    try {
      ParseHeadRatio(c.value);
      ADD_FAILURE() << "accepted \"" << c.value << '"';
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      // rfind with position 0 checks that the message begins with "--head".
      EXPECT_EQ(std::string(error.what()).rfind("--head", 0), 0u) << error.what();
    }
  }
}

TEST(IndexingOptions, RefusesBadPlates) {
  std::string seventeenPlates = "20";
  // "20" followed by 16 more "/20" makes 17 plates, one more than the limit of 16.
  for (int i = 0; i < 16; ++i) seventeenPlates += "/20";
  std::string crowdedPlate = "2";
  // Circles 2 and 3 to 66 make 65 circles on one plate, one over 64.
  for (int holes = 3; holes <= 66; ++holes) crowdedPlate += "," + std::to_string(holes);
  const BadValue cases[] = {
      {"", "--plates needs a value"},
      {"brown", "unknown plate set \"brown\"; give bs, cincinnati or circles such as 24,25,28/30,34"},
      {"24,,25", "a circle of plate 1 is empty"},
      {"24,25,", "a circle of plate 1 is empty"},
      {"24,25/", "plate 2 is empty"},
      {"/24", "plate 1 is empty"},
      {"24//25", "plate 2 is empty"},
      {"24,2.5", "\"2.5\" in plate 1 is not a whole number of holes"},
      {"24, 25", "\" 25\" in plate 1 is not a whole number"},
      {"20/24,x", "\"x\" in plate 2 is not a whole number"},
      {"-24", "\"-24\" in plate 1: a circle has at least 2 holes"},
      {"0", "\"0\" in plate 1: a circle has at least 2 holes"},
      {"24,1", "\"1\" in plate 1: a circle has at least 2 holes"},
      {"1001", "no index plate has more than 1000 holes on a circle"},
      {"99999999999999999999999", "no index plate has more than 1000 holes"},
      {"24,30,24", "plate 1 lists the 24-hole circle twice"},
      {seventeenPlates.c_str(), "more than 16 plates"},
      {crowdedPlate.c_str(), "plate 1 has more than 64 circles"},
  };
  for (const BadValue& c : cases) {
    try {
      ParsePlateSet(c.value);
      ADD_FAILURE() << "accepted \"" << c.value << '"';
    } catch (const std::invalid_argument& error) {
      // The --plates messages are not required to start with the option name, unlike the --head
      // messages above.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// A helical gear's options: the helix and its hand, the table screw and
// the change gears, each read as typed.
TEST(SheetOptions, HelicalGearsOptions) {
  // Without --hand the hand is right, and without --change-gears the gear list is
  // kUsualChangeGears.
  const Args job = {"--teeth", "30", "--module", "2", "--helix", "20", "--table-screw", "6"};
  const SheetOptions o = ParseSheetOptions(job);
  EXPECT_EQ(o.entries.helix, "20");
  EXPECT_EQ(o.entries.hand, HelixHand::Right);
  ASSERT_TRUE(o.tableScrew.has_value());
  EXPECT_EQ(*o.tableScrew, 6);
  EXPECT_EQ(o.changeGears, kUsualChangeGears);

  Args left = job;
  // A change-gear train may repeat a gear, 25 here, where a plate may not list a circle twice;
  // --head=60 also sets the head ratio that drives the train.
  left.insert(left.end(), {"--hand", "left", "--change-gears", "20,25,25,30", "--head=60"});
  const SheetOptions l = ParseSheetOptions(left);
  EXPECT_EQ(l.entries.hand, HelixHand::Left);
  EXPECT_EQ(l.changeGears, (std::vector<int>{20, 25, 25, 30}));
  EXPECT_EQ(l.headRatio, 60);

  // 0 is a spur gear: no screw needed.
  EXPECT_EQ(RefusalOf({"--teeth", "30", "--module", "2", "--helix", "0"}), "accepted");
  // The head still drives the change gears without the Indexing box.
  Args noIndexing = job;
  // Here --no-indexing with --head is accepted, although on a spur gear the same pair is refused.
  noIndexing.insert(noIndexing.end(), {"--no-indexing", "--head", "60"});
  EXPECT_EQ(RefusalOf(noIndexing), "accepted");
}

TEST(SheetOptions, HelicalOptionsRefused) {
  // Shared wording of the helix range and the change-gear hint, reused across the expected
  // messages.
  const std::string range = "the helix angle in degrees, 0 for a spur gear or above 0 and below 90";
  const std::string gearsHint = "give the teeth of each gear, split by commas, such as 24,24,28,32,40";
  const Args job = {"--teeth", "30", "--module", "2"};
  const struct {
    Args extra;
    std::string message;
  } cases[] = {
      {{"--helix", "abc", "--table-screw", "6"}, "--helix takes " + range + ", not \"abc\""},
      {{"--helix", "20deg", "--table-screw", "6"}, "--helix takes " + range + ", not \"20deg\""},
      {{"--helix", "-5", "--table-screw", "6"}, "--helix: \"-5\" is negative; give " + range},
      {{"--helix", "90", "--table-screw", "6"}, "--helix: \"90\" is 90 degrees or more; give " + range},
      {{"--helix", "400", "--table-screw", "6"}, "--helix: \"400\" is 90 degrees or more; give " + range},
      {{"--helix", "0.0001", "--table-screw", "6"},
       "--helix \"0.0001\" is too small: the sheet gives angles to 0.001 degree, where it reads 0; give " + range},
      {{"--helix", "20", "--hand", "up", "--table-screw", "6"}, "--hand takes right or left, not \"up\""},
      {{"--hand", "left"}, "--hand is for a helical gear: give --helix"},
      {{"--table-screw", "6"}, "--table-screw is for a helical gear: give --helix"},
      {{"--change-gears", "24,28"}, "--change-gears is for a helical gear: give --helix"},
      {{"--helix", "20"},
       "--table-screw is missing: a helical gear needs the table's lead screw pitch (in mm; 6 on many metric "
       "mills, 0.25 inch on many inch mills) for the change gears"},
      {{"--helix", "20", "--inch"},
       "--table-screw is missing: a helical gear needs the table's lead screw pitch (in inches; 0.25 on many inch "
       "mills, 6 mm on many metric mills) for the change gears"},
      {{"--helix", "20", "--table-screw", "0"},
       "--table-screw takes the table's lead screw pitch in the sheet's unit, a length greater than 0, not \"0\""},
      {{"--helix", "20", "--table-screw", "x"},
       "--table-screw takes the table's lead screw pitch in the sheet's unit, a length greater than 0, not \"x\""},
      {{"--helix", "20", "--table-screw", "6", "--change-gears", "24,,28"},
       "--change-gears: a gear is empty (two commas, or one at an end); " + gearsHint},
      {{"--helix", "20", "--table-screw", "6", "--change-gears", "24,28,"},
       "--change-gears: a gear is empty (two commas, or one at an end); " + gearsHint},
      {{"--helix", "20", "--table-screw", "6", "--change-gears", "24,2.5"},
       "--change-gears: \"2.5\" is not a whole number of teeth; " + gearsHint},
      {{"--helix", "20", "--table-screw", "6", "--change-gears", "24"},
       "--change-gears: a train needs at least 2 gears; " + gearsHint},
      {{"--helix", "20", "--table-screw", "6", "--change-gears", "24,0"},
       "--change-gears: \"0\": a change gear has from 1 to 1000 teeth"},
      {{"--helix", "20", "--table-screw", "6", "--change-gears", "24,99999999999999999999"},
       "--change-gears: \"99999999999999999999\": a change gear has from 1 to 1000 teeth"},
      {{"--helix", "20", "--table-screw", "6", "--pin", "3"},
       "--pin is for spur gears: over pins a helical gear measures otherwise than the spur gear its cutter is made "
       "for, and its sheet gives the span over teeth instead"},
      {{"--helix", "20", "--table-screw", "6", "--no-indexing", "--plates", "bs"},
       "--no-indexing conflicts with --plates"},
  };
  for (const auto& c : cases) {
    Args args = job;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // The first and last extra arguments are enough to tell the cases apart in a failure.
    SCOPED_TRACE(c.extra.front() + " " + c.extra.back());
    EXPECT_EQ(RefusalOf(args), c.message);
  }
  std::string many = "24";
  // Appending kMostChangeGears gears of 30 teeth after the 24 gives one gear over the limit; the
  // expected text names 60, so it holds only while that constant is 60.
  for (int i = 0; i < kMostChangeGears; ++i) many += ",30";
  EXPECT_EQ(
      RefusalOf({"--teeth", "30", "--module", "2", "--helix", "20", "--table-screw", "6", "--change-gears", many}),
      "--change-gears: more than 60 gears");
}

TEST(SheetOptions, HelpListsTheHelixOptions) {
  // The helix options are listed with their placeholder argument names, so each option and its
  // placeholder must appear together.
  for (const char* option : {"--helix DEG", "--hand H", "--table-screw P", "--change-gears L"}) {
    EXPECT_NE(SheetHelp().find(option), std::string::npos) << option;
  }
}

}  // namespace
