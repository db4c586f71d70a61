#include "sheet/sheet_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Args = std::vector<std::string>;

TEST(SheetOptions, EntriesAsTheWindowTakesThem) {
  const SheetOptions o = ParseSheetOptions(
      {"--angle", "14.5", "--teeth", "12", "--pair-teeth=40", "--dp", "10", "--inch", "--flycut", "-o", "a.pdf", "--svg"});
  EXPECT_EQ(o.entries.angle, "14.5");
  EXPECT_EQ(o.entries.teeth, "12");
  EXPECT_EQ(o.entries.pairTeeth, "40");
  EXPECT_EQ(o.entries.pitch, "10");
  EXPECT_FALSE(o.entries.isModule);
  EXPECT_FALSE(o.entries.metric);
  EXPECT_TRUE(o.entries.flycut);
  EXPECT_EQ(o.output, "a.pdf");
  EXPECT_TRUE(o.svg);

  const SheetOptions d = ParseSheetOptions({"--teeth", "30", "--module", "1"});
  EXPECT_EQ(d.entries.angle, "20");
  EXPECT_TRUE(d.entries.isModule);
  EXPECT_TRUE(d.entries.metric);
  EXPECT_FALSE(d.entries.flycut);
  EXPECT_TRUE(d.entries.pairTeeth.empty());
  EXPECT_FALSE(d.svg);
  EXPECT_TRUE(ParseSheetOptions({"--help"}).help);
}

TEST(SheetOptions, BadCommandLinesAreRefused) {
  const Args cases[] = {
      {"--teeth", "30"},                                    // no pitch
      {"--module", "1"},                                    // no teeth
      {"--teeth", "30", "--module"},                        // value missing
      {"--teeth", "30", "--module", "1", "--dp", "10"},     // two pitches
      {"--teeth", "30", "--module", "1", "--inch", "--metric"},
      {"--teeth", "30", "--teeth", "31", "--module", "1"},  // repeated
      {"--teeth", "30", "--module", "1", "--colour"},       // unknown
      {"--teeth", "30", "--module", "1", "--svg=yes"},      // a switch with a value
      {"--teeth=", "--module", "1"},                        // empty value
      {"30", "--module", "1"},                              // a bare word
  };
  for (const Args& args : cases) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_THROW(ParseSheetOptions(args), std::invalid_argument) << line;
  }
}

TEST(SheetOptions, SvgPagesStandBesideThePdf) {
  EXPECT_EQ(SvgPagePath("out/gear.pdf", 1), "out/gear-1.svg");
  EXPECT_EQ(SvgPagePath("gear", 2), "gear-2.svg");
  EXPECT_EQ(SvgPagePath(".pdf", 1), ".pdf-1.svg");
}

TEST(SheetOptions, HelpNamesEveryOption) {
  const std::string help = SheetHelp();
  for (const char* option : {"--angle", "--teeth", "--pair-teeth", "--module", "--dp", "--inch", "--metric", "--flycut",
                             "-o", "--svg", "--help"}) {
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
}

}  // namespace
