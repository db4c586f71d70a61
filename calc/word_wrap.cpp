/*
 * Splits running text into greedily filled lines: WrapWords cuts words at blanks, turns each
 * word's no-break spaces into blanks through WithPlainSpaces, and measures each candidate line
 * with the caller's width function, which WrapColumns supplies as a UTF-8 character count.
 */
#include "calc/word_wrap.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string WithPlainSpaces(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // substr stops at the text's end, so a lone 0xC2 as the last byte compares unequal and is
    // copied as it is.
    if (text.substr(at, kNoBreakSpace.size()) == kNoBreakSpace) {
      plain += ' ';
      at += kNoBreakSpace.size();
    } else {
      plain += text[at++];
    }
  }
  return plain;
}

std::vector<std::string> WrapWords(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& widthOf, std::string_view indent) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsBlank(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    // Words are cut before no-break spaces become blanks, so "22 holes" stays one word.
    const std::string word = WithPlainSpaces(text.substr(at, end - at));
    at = end;
    if (line.empty()) {
      // A word wider than the width still starts a line here, alone.
      line = (lines.empty() ? "" : std::string(indent)) + word;
      continue;
    }
    std::string longer = line + ' ' + word;
    // The measured width includes the indent and the joining blank.
    if (widthOf(longer) > width) {
      lines.push_back(std::move(line));
      line = std::string(indent) + word;
    } else {
      line = std::move(longer);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  // Continuation bytes (10xxxxxx) belong to the character before them.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::vector<std::string> WrapColumns(std::string_view text, std::size_t columns, std::string_view indent) {
  return WrapWords(
      text, static_cast<double>(columns),
      [](std::string_view line) { return static_cast<double>(CharacterCount(line)); }, indent);
}
