#pragma once
// Tooth-form geometry of one gear in module units, and the output lengths
// the window shows (module units times outputPerModule).
#include <array>

#include "calc/calc_state.h"

// Reads pressureAngleRadians and teeth; sets halfToothRadians, buttonDiameterModules, buttonCentresModules,
// flankAngleRadians, toolDepthModules and cutDepthModules in that order, each as soon as it is known.
void FormCalc(CalcState& state);

// One function per shown field, so each can be written before the next one
// is computed (an overflow in a later one leaves the earlier ones shown).
// The gear's own tooth count: teeth, or helicalTeeth for a helical gear.
long double GearTeethOf(const CalcState& state);

// Sets the gear's count and, for a helical gear (helixRadians set), the
// formative count the tool is made for in teeth. Raises CalcError
// (kTooSteepHelixMessage) for a formative count beyond kMostFormativeTeeth.
void TakeTeeth(CalcState& state, long double teeth);

// The normal modules across the pitch circle: teeth, or for a helical gear
// helicalTeeth / cos(beta); and the same of both gears' teethSum.
long double PitchCircleCountOf(const CalcState& state);
long double PitchCircleSumOf(const CalcState& state);

long double BlankDiameterLength(const CalcState& state);    // (pitch circle count + 2) * outputPerModule
long double PitchDiameterLength(const CalcState& state);    // pitch circle count * outputPerModule
long double ButtonDiameterLength(const CalcState& state);   // buttonDiameterModules * outputPerModule
long double ButtonCentresLength(const CalcState& state);    // buttonCentresModules * outputPerModule
long double CutterThicknessLength(const CalcState& state);  // outputPerModule * 4
long double FormToolDepthLength(const CalcState& state);    // toolDepthModules * outputPerModule
long double CutDepthLength(const CalcState& state);         // cutDepthModules * outputPerModule
long double CentreDistanceLength(const CalcState& state);   // (pitch circle sum * outputPerModule) / 2

// The seven lengths of one gear in the order the window's fields show them:
// blank diameter, PCD, button diameter, button centres, cutter thickness,
// form tool depth, cut depth.
using GearLength = long double (*)(const CalcState&);
inline constexpr std::array<GearLength, 7> kGearLengths = {
    BlankDiameterLength,   PitchDiameterLength, ButtonDiameterLength, ButtonCentresLength,
    CutterThicknessLength, FormToolDepthLength, CutDepthLength};
