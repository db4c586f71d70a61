#pragma once
// The Indexing box's text: how to turn the dividing head for every tooth. The
// words a line must not split ("22 holes", "plate 1") are joined by no-break
// spaces, so whoever wraps the text (calc/word_wrap) keeps them together. No
// Qt, no drawing.
#include <string>
#include <vector>

#include "calc/dividing_head_indexing.h"

inline constexpr std::size_t kIndexingLineWidth = 80;

// A few paragraphs: the setting for each tooth, the sector arms, and the
// plain statement when nothing serves exactly. `plates` is the set `result`
// was solved for.
std::vector<std::string> IndexingParagraphs(const IndexingResult& result, const PlateSet& plates);

// The paragraphs in lines of at most 80 characters, each paragraph's
// continuation lines indented by two blanks.
std::vector<std::string> IndexingLines(const IndexingResult& result, const PlateSet& plates);

// The idlers a change-gear train of `pairs` pairs needs for the plate to turn
// with the crank (`plateWithCrank`) or against it.
int IdlersFor(std::size_t pairs, bool plateWithCrank);
