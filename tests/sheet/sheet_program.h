#pragma once
// Runs the built formtool-sheet program and reads what it wrote.
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

// Exit status of the program run with `arguments` (already quoted for the
// shell); its standard error goes to `errors`.
inline int RunSheetProgram(const std::string& arguments, std::string* errors = nullptr) {
  const std::string command = std::string("'") + FORMTOOL_SHEET_PROGRAM + "' " + arguments + " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[512];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = pclose(pipe);
  if (errors != nullptr) *errors = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The texts of an SVG page in document order, entities undone.
inline std::vector<std::string> SvgTexts(const std::string& svg) {
  std::vector<std::string> texts;
  const std::regex element("<text [^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    std::string text = (*it)[1];
    for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
             {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
      for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), character);
    }
    texts.push_back(text);
  }
  return texts;
}
