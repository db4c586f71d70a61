#pragma once
// Breaking running text into lines, for the sheet (widths in mm of its font),
// the 80-column text and the window's tooltips (characters): lines break at
// blanks only, never at a no-break space, which each line shows as a blank.
// No Qt.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// U+00A0 in UTF-8: joins words a line must not split ("22 holes", "plate 1").
inline constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// `text` with every no-break space made a blank.
std::string WithPlainSpaces(std::string_view text);

// Greedy: as many words on each line as keep `widthOf(line)` within `width`;
// a word wider than that stands on a line of its own. Runs of blanks, tabs and
// line breaks part words. Every line after the first starts with `indent`.
// Blank text gives no lines.
std::vector<std::string> WrapWords(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& widthOf,
                                   std::string_view indent = "");

// The characters (not bytes) of UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

// Lines of at most `columns` characters.
std::vector<std::string> WrapColumns(std::string_view text, std::size_t columns, std::string_view indent = "");
