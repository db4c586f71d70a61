#pragma once
// The Indexing box's text: how to turn the dividing head for every tooth, in
// short lines of at most 80 characters. No Qt, no drawing.
#include <string>
#include <vector>

#include "calc/dividing_head_indexing.h"

inline constexpr std::size_t kIndexingLineWidth = 80;

// About eight lines: the setting for each tooth, the sector arms, and the
// plain statement when nothing serves exactly. `plates` is the set `result`
// was solved for.
std::vector<std::string> IndexingLines(const IndexingResult& result, const PlateSet& plates);
