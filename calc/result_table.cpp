/*
 * Finds each result's row in kResultRows by the enum's numeric value, and GearTexts stores one
 * text per result at that same index, so both depend on the row order the static_assert enforces.
 */
#include "calc/result_table.h"

namespace {

constexpr std::size_t IndexOf(Result result) { return static_cast<std::size_t>(result); }

// Each row stands at its result's place: a row added out of order fails the build.
constexpr bool RowsInResultOrder() {
  for (std::size_t i = 0; i < kResultRows.size(); ++i)
    if (IndexOf(kResultRows[i].result) != i) return false;
  return true;
}
static_assert(RowsInResultOrder());

}  // namespace

const ResultRow& RowOf(Result result) { return kResultRows[IndexOf(result)]; }

std::string ResultCaption(Result result, bool flycut) {
  return flycut ? RowOf(result).flycutCaption : RowOf(result).caption;
}

bool IsToolFigure(Result result) { return RowOf(result).toolFigure; }

ResultField FieldKindOf(Result result) { return RowOf(result).kind; }

GearTexts::GearTexts(std::initializer_list<std::pair<Result, std::string>> texts) {
  // A result listed twice keeps its later text.
  for (const auto& [result, text] : texts) Set(result, text);
}

void GearTexts::Give(Result result, long double value, bool metric) {
  // The field kind comes from the table, so the text matches the window's field.
  Set(result, ResultText(FieldKindOf(result), value, metric));
}

void GearTexts::Set(Result result, std::string text) { texts_[IndexOf(result)] = std::move(text); }

const std::string& GearTexts::Of(Result result) const { return texts_[IndexOf(result)]; }
