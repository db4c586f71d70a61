#pragma once
// The report blocks of the two worked calculations (a single gear, module 1,
// 30 teeth; a pair, module 1.5, 30 and 40 teeth), as the window hands them over.
#include "files/calc_report.h"

inline FirstGearReport SingleModuleOne() {
  return {.inputMode = InputMode::Pitch,
          .givenDimension = GivenDimension::Centres,
          .isModule = true,
          .flyCut = false,
          .gearPairOff = true,
          .angle = "20.000",
          .pitch = " 1.000",
          .rackPitch = "3.141593",
          .angleRaised = "",
          .results = {.teeth = "30",
                      .blankDia = "32.000",
                      .pcd = "30.000",
                      .cutDepth = " 2.250",
                      .buttonDia = "10.261",
                      .buttonCentres = "11.047",
                      .cutterThickness = " 4.000",
                      .toolDepth = " 3.011"},
          .noTool = "",
          .pointed = ""};
}

inline FirstGearReport PairFirstGear() {
  return {.inputMode = InputMode::Pitch,
          .givenDimension = GivenDimension::Centres,
          .isModule = true,
          .flyCut = false,
          .gearPairOff = false,
          .angle = "20.000",
          .pitch = " 1.500",
          .rackPitch = "4.712389",
          .angleRaised = "",
          .results = {.teeth = "30",
                      .blankDia = "48.000",
                      .pcd = "45.000",
                      .cutDepth = " 3.375",
                      .buttonDia = "15.391",
                      .buttonCentres = "16.570",
                      .cutterThickness = " 6.000",
                      .toolDepth = " 4.517"},
          .noTool = "",
          .pointed = ""};
}

inline SecondGearReport PairSecondGear() {
  return {.flyCut = false,
          .centres = "52.500",
          .results = {.teeth = "40",
                      .blankDia = "63.000",
                      .pcd = "60.000",
                      .cutDepth = " 3.375",
                      .buttonDia = "20.521",
                      .buttonCentres = "21.395",
                      .cutterThickness = " 6.000",
                      .toolDepth = " 4.830"},
          .noTool = "",
          .pointed = ""};
}
