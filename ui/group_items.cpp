/*
 * Pairs each radio group's item index with an enum value through one fixed array per group, whose
 * order must match the group's items from the top. ValueOf turns the group's ItemIndex into a
 * value and SelectValue turns a value back into an index. The public SelectedX and Select
 * overloads each bind one of these arrays to those two templates, so adding an item means adding
 * its value to the array in the same position.
 */
#include "ui/group_items.h"

#include <array>
#include <cstddef>

namespace {

// Each group's items from the top, as the control table lists them.
constexpr std::array kInputModeItems = {InputMode::Pitch, InputMode::Other};  // "Pitch", "Other"
// Index 2 of this group reads as Centres and index 3 as Rack; a reordered array would silently
// swap meanings.
constexpr std::array kGivenDimensionItems = {GivenDimension::Blank, GivenDimension::Pcd, GivenDimension::Centres,
                                             GivenDimension::Rack};  // "Blank", "PCD", "Centers", "Rack"
constexpr std::array kPitchSystemItems = {PitchSystem::DiametralPitch, PitchSystem::Module};  // "DPitch", "Module"
constexpr std::array kUnitItems = {LengthUnit::Inch, LengthUnit::Metric};                     // "Inch", "Metric"
constexpr std::array kToolKindItems = {ToolKind::Classic, ToolKind::Fitted};                  // "Classic", "Fitted"
constexpr std::array kHelixHandItems = {HelixHand::Right, HelixHand::Left};                   // "Right", "Left"

// No selection (index -1) and an index at or past N both give nullopt, so the caller can leave its
// state alone; e.g. index 4 on the four-item dimension group gives no value.
template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const RadioGroup& group, const std::array<Value, N>& items) {
  const int index = group.ItemIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= N) return std::nullopt;
  return items[static_cast<std::size_t>(index)];
}

// A nullopt value equals no item, so the index stays -1 and the group is left with nothing
// selected; if an array listed a value twice, the later position would win.
template <typename Value, std::size_t N>
void SelectValue(RadioGroup& group, const std::array<Value, N>& items, std::optional<Value> value) {
  int index = -1;
  for (std::size_t i = 0; i < N; ++i)
    if (items[i] == value) index = static_cast<int>(i);
  group.SetItemIndex(index);
}

}  // namespace

std::optional<InputMode> SelectedInputMode(const RadioGroup& group) { return ValueOf(group, kInputModeItems); }
std::optional<GivenDimension> SelectedGivenDimension(const RadioGroup& group) {
  return ValueOf(group, kGivenDimensionItems);
}
std::optional<PitchSystem> SelectedPitchSystem(const RadioGroup& group) { return ValueOf(group, kPitchSystemItems); }
std::optional<LengthUnit> SelectedUnit(const RadioGroup& group) { return ValueOf(group, kUnitItems); }
std::optional<ToolKind> SelectedToolKind(const RadioGroup& group) { return ValueOf(group, kToolKindItems); }
std::optional<HelixHand> SelectedHelixHand(const RadioGroup& group) { return ValueOf(group, kHelixHandItems); }

void Select(RadioGroup& group, std::optional<InputMode> value) { SelectValue(group, kInputModeItems, value); }
void Select(RadioGroup& group, std::optional<GivenDimension> value) { SelectValue(group, kGivenDimensionItems, value); }
void Select(RadioGroup& group, std::optional<PitchSystem> value) { SelectValue(group, kPitchSystemItems, value); }
void Select(RadioGroup& group, std::optional<LengthUnit> value) { SelectValue(group, kUnitItems, value); }
void Select(RadioGroup& group, std::optional<ToolKind> value) { SelectValue(group, kToolKindItems, value); }
void Select(RadioGroup& group, std::optional<HelixHand> value) { SelectValue(group, kHelixHandItems, value); }
