#pragma once
// A named group of an SVG page: its data- attributes and its texts.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/sheet/sheet_program.h"

struct SvgGroup {
  bool found = false;
  std::map<std::string, std::string> data;
  std::vector<std::string> texts;
  std::string Joined() const {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
    return all;
  }
};

// The first group `id` of the page; not found, an empty group.
inline SvgGroup FindGroup(const std::string& svg, const std::string& id) {
  SvgGroup group;
  std::smatch m;
  if (!std::regex_search(svg, m, std::regex("<g id=\"" + id + "\"([^>]*)>([\\s\\S]*?)</g>"))) return group;
  group.found = true;
  const std::string attributes = m[1], body = m[2];
  const std::regex attribute("data-([a-z-]+)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); it != std::sregex_iterator();
       ++it) {
    group.data[(*it)[1]] = (*it)[2];
  }
  group.texts = SvgTexts(body);
  return group;
}
