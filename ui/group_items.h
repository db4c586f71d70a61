#pragma once
// The one place that pairs the items of the window's radio groups with the
// values they stand for. No selection, or one beyond the items, is no value.
#include <optional>

#include "calc/gear_calculation.h"
#include "ui/control_model.h"

std::optional<InputMode> SelectedInputMode(const RadioGroup& group);
std::optional<GivenDimension> SelectedGivenDimension(const RadioGroup& group);
std::optional<PitchSystem> SelectedPitchSystem(const RadioGroup& group);
std::optional<LengthUnit> SelectedUnit(const RadioGroup& group);

// Selects the item of `value`, as code does (the group's handler runs when
// the selection moves).
void Select(RadioGroup& group, InputMode value);
void Select(RadioGroup& group, GivenDimension value);
void Select(RadioGroup& group, PitchSystem value);
void Select(RadioGroup& group, LengthUnit value);
