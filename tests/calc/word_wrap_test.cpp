#include "calc/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
const std::string kTie(kNoBreakSpace);

TEST(WordWrap, BreaksAtBlanksOnly) {
  const struct {
    std::string text;
    std::size_t columns;
    const char* indent;
    Lines lines;
  } cases[] = {
      {"one two three", 7, "", {"one two", "three"}},
      {"one two three", 13, "", {"one two three"}},
      // A tied pair moves to the next line whole, shown with a blank.
      {"on the 15" + kTie + "holes", 12, "", {"on the", "15 holes"}},
      {"or 22" + kTie + "holes on", 7, "", {"or", "22 holes", "on"}},
      // Continuation lines indented, the indent counted in the width.
      {"aaa bbb ccc", 7, "  ", {"aaa bbb", "  ccc"}},
      {"aaa bbb ccc", 5, "  ", {"aaa", "  bbb", "  ccc"}},
      // A word wider than the line stands alone; runs of blanks are one break.
      {"a verylongword b", 5, "", {"a", "verylongword", "b"}},
      {"  a \n\t b  ", 80, "", {"a b"}},
      {"", 80, "", {}},
      {"   ", 80, "", {}},
      // Characters, not bytes: "µm" is two wide.
      {"12.5 \u00B5m \u00B5m", 10, "", {"12.5 \u00B5m \u00B5m"}},
      {"12.5 \u00B5m \u00B5m", 9, "", {"12.5 \u00B5m", "\u00B5m"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapColumns(c.text, c.columns, c.indent), c.lines) << c.text << " at " << c.columns;
  }
}

TEST(WordWrap, MeasuresWithTheGivenWidths) {
  // Wide letters: "W" counts 3, the rest 1.
  auto width = [](std::string_view line) {
    double sum = 0;
    for (const char c : line) sum += c == 'W' ? 3 : 1;
    return sum;
  };
  EXPECT_EQ(WrapWords("WW ab cd", 9, width), (Lines{"WW ab", "cd"}));
  EXPECT_EQ(WrapWords("ab" + kTie + "WW cd", 7, width), (Lines{"ab WW", "cd"}));
}

TEST(WordWrap, CountsCharacters) {
  EXPECT_EQ(CharacterCount(""), 0u);
  EXPECT_EQ(CharacterCount("abc"), 3u);
  EXPECT_EQ(CharacterCount("\u00B5m \u00B0"), 4u);
  EXPECT_EQ(CharacterCount(kTie), 1u);
  EXPECT_EQ(WithPlainSpaces("22" + kTie + "holes" + kTie), "22 holes ");
}

}  // namespace
