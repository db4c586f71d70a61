#pragma once
// Tooth-form geometry of one gear in module units, and the output lengths
// the window shows (module units times UnitScale).
#include <array>

#include "calc/calc_state.h"

// Reads PresAngle and Teeth; sets HalfTooth, ButtonDia, ButtonCen, FlankAng,
// ToolDepth and CutDepth in that order, each as soon as it is known.
void FormCalc(CalcState& state);

// One function per shown field, so each can be written before the next one
// is computed (an overflow in a later one leaves the earlier ones shown).
long double BlankDiameterLength(const CalcState& state);    // (Teeth + 2) * UnitScale
long double PitchDiameterLength(const CalcState& state);    // Teeth * UnitScale
long double ButtonDiameterLength(const CalcState& state);   // ButtonDia * UnitScale
long double ButtonCentresLength(const CalcState& state);    // ButtonCen * UnitScale
long double CutterThicknessLength(const CalcState& state);  // UnitScale * 4
long double FormToolDepthLength(const CalcState& state);    // ToolDepth * UnitScale
long double CutDepthLength(const CalcState& state);         // CutDepth * UnitScale
long double CentreDistanceLength(const CalcState& state);   // (TeethSum * UnitScale) / 2

// The seven lengths of one gear in the order the window's fields show them:
// blank diameter, PCD, button diameter, button centres, cutter thickness,
// form tool depth, cut depth.
using GearLength = long double (*)(const CalcState&);
inline constexpr std::array<GearLength, 7> kGearLengths = {
    BlankDiameterLength,   PitchDiameterLength, ButtonDiameterLength, ButtonCentresLength,
    CutterThicknessLength, FormToolDepthLength, CutDepthLength};
