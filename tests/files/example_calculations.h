/*
 * Builds the report blocks of the two worked calculations that CalcReport turns into the example
 * texts. SingleModuleOne and PairFirstGear fill a FirstGearReport with the first gear's
 * selections, pitch and results, all as strings already formatted for the report; PairSecondGear
 * fills the second gear of the pair. The report tests compare the written file byte for byte with
 * fixed example lines, so a value changed here must be changed in those lines too.
 */
#pragma once
// The report blocks of the two worked calculations (a single gear, module 1,
// 30 teeth; a pair, module 1.5, 30 and 40 teeth), as the window hands them over.
#include "files/calc_report.h"

// Module 1, 30 teeth: PCD 30 × 1 = 30.000, blank 30 + 2 × 1 = 32.000, cut depth 2.25 × 1 = 2.250,
// rack pitch π × 1 = 3.141593. Values below 10 carry a leading blank, so each length is six
// characters wide.
inline FirstGearReport SingleModuleOne() {
  return {.inputMode = InputMode::Pitch,
          .givenDimension = GivenDimension::Centres,
          .isModule = true,
          .flyCut = false,
          .gearPairOff = true,
          .angle = "20.000",
          .pitch = " 1.000",
          .rackPitch = "3.141593",
          .helixAngle = "",
          .angleRaised = "",
          .shift = "",
          .shiftWarnings = {},
          .results = {.teeth = "30",
                      .lengths = {{Result::BlankDiameter, "32.000"},
                                  {Result::Pcd, "30.000"},
                                  {Result::CutDepth, " 2.250"},
                                  {Result::ButtonDiameter, "10.261"},
                                  {Result::ButtonCentres, "11.047"},
                                  {Result::CutterThickness, " 4.000"},
                                  {Result::ToolDepth, " 3.011"}},
                      .tool = "",
                      .helical = std::nullopt},
          .noTool = "",
          .pointed = ""};
}

// Module 1.5, 30 teeth: PCD 30 × 1.5 = 45.000, blank 45 + 3 = 48.000, depth 2.25 × 1.5 = 3.375,
// rack pitch π × 1.5 = 4.712389. gearPairOff is false here because this gear opens a pair.
inline FirstGearReport PairFirstGear() {
  return {.inputMode = InputMode::Pitch,
          .givenDimension = GivenDimension::Centres,
          .isModule = true,
          .flyCut = false,
          .gearPairOff = false,
          .angle = "20.000",
          .pitch = " 1.500",
          .rackPitch = "4.712389",
          .helixAngle = "",
          .angleRaised = "",
          .shift = "",
          .shiftWarnings = {},
          .results = {.teeth = "30",
                      .lengths = {{Result::BlankDiameter, "48.000"},
                                  {Result::Pcd, "45.000"},
                                  {Result::CutDepth, " 3.375"},
                                  {Result::ButtonDiameter, "15.391"},
                                  {Result::ButtonCentres, "16.570"},
                                  {Result::CutterThickness, " 6.000"},
                                  {Result::ToolDepth, " 4.517"}},
                      .tool = "",
                      .helical = std::nullopt},
          .noTool = "",
          .pointed = ""};
}

// The 40-tooth mate: PCD 40 × 1.5 = 60.000, blank 63.000, centres (45 + 60) / 2 = 52.500; the
// depth matches the first gear's since the module is the same.
inline SecondGearReport PairSecondGear() {
  return {.flyCut = false,
          .centres = "52.500",
          .shift = "",
          .workingAngle = "",
          .results = {.teeth = "40",
                      .lengths = {{Result::BlankDiameter, "63.000"},
                                  {Result::Pcd, "60.000"},
                                  {Result::CutDepth, " 3.375"},
                                  {Result::ButtonDiameter, "20.521"},
                                  {Result::ButtonCentres, "21.395"},
                                  {Result::CutterThickness, " 6.000"},
                                  {Result::ToolDepth, " 4.830"}},
                      .tool = "",
                      .helical = std::nullopt},
          .noTool = "",
          .pointed = ""};
}
