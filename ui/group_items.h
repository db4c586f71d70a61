#pragma once
// The one place that pairs the items of the window's radio groups with the
// values they stand for. No selection, or one beyond the items, is no value.
#include <optional>

#include "calc/fitted_buttons.h"
#include "calc/gear_calculation.h"
#include "calc/helical_gear.h"
#include "ui/control_model.h"

std::optional<InputMode> SelectedInputMode(const RadioGroup& group);
std::optional<GivenDimension> SelectedGivenDimension(const RadioGroup& group);
std::optional<PitchSystem> SelectedPitchSystem(const RadioGroup& group);
std::optional<LengthUnit> SelectedUnit(const RadioGroup& group);
std::optional<ToolKind> SelectedToolKind(const RadioGroup& group);
std::optional<HelixHand> SelectedHelixHand(const RadioGroup& group);

// Selects the item of `value`, or no item for none, as code does: no
// handler runs.
void Select(RadioGroup& group, std::optional<InputMode> value);
void Select(RadioGroup& group, std::optional<GivenDimension> value);
void Select(RadioGroup& group, std::optional<PitchSystem> value);
void Select(RadioGroup& group, std::optional<LengthUnit> value);
void Select(RadioGroup& group, std::optional<ToolKind> value);
void Select(RadioGroup& group, std::optional<HelixHand> value);
