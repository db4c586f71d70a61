#pragma once
// The modes and odd entries swept through "Calculate", shared by the sweep
// test and the benchmark that times its slowest cases. No test framework here.
#include <string>
#include <vector>

#include "tests/ui/group_item_numbers.h"
#include "ui/calculator_window.h"

namespace sweep {

using namespace group_items;

struct Mode {
  PitchItem pitch;
  UnitItem dimen;
  InputItem input;
  DimensionItem dimension;  // Other mode only
  bool pair;
  bool flycut;

  std::string Name() const {
    static const char* const kDimensions[] = {"Blank", "PCD", "Centers", "Rack"};
    std::string name = input == kPitchMode ? "Pitch" : kDimensions[dimension];
    name += pair ? "/pair" : "/single";
    name += pitch == kModule ? "/module" : "/DP";
    name += dimen == kMetric ? "/mm" : "/inch";
    if (flycut) name += "/flycut";
    return name;
  }
};

// Every input mode the window can be in: Pitch and the four dimensions, one
// gear and a pair (Centers only as a pair), both pitch systems, both units,
// flycut on and off.
inline std::vector<Mode> AllModes() {
  std::vector<Mode> modes;
  for (int input = 0; input < 5; ++input) {
    for (bool pair : {false, true}) {
      if (input == 3 && !pair) continue;  // Centers needs the pair
      for (PitchItem pitch : {kDPitch, kModule}) {
        for (UnitItem dimen : {kInch, kMetric}) {
          for (bool flycut : {false, true}) {
            const InputItem item = input == 0 ? kPitchMode : kOtherMode;
            const DimensionItem dimension = input == 0 ? kBlank : static_cast<DimensionItem>(input - 1);
            modes.push_back({pitch, dimen, item, dimension, pair, flycut});
          }
        }
      }
    }
  }
  return modes;
}

// Puts the window into `mode` by the user's clicks.
inline void ApplyMode(CalculatorWindow& form, const Mode& mode) {
  form.pitchSystemGroup->ClickItem(mode.pitch);
  form.unitGroup->ClickItem(mode.dimen);
  if (mode.input == kOtherMode) form.givenDimensionGroup->ClickItem(mode.dimension);
  form.inputModeGroup->ClickItem(mode.input);
  if (mode.input == kOtherMode) form.givenDimensionGroup->ClickItem(mode.dimension);
  (mode.pair ? form.pairOnButton : form.pairOffButton)->click();
  if (form.Model.Modes().flycut != mode.flycut) form.flycutBox->click();
}

// The entry fields the command reads in `mode`, angle first.
inline std::vector<Edit*> EntryFields(CalculatorWindow& form, const Mode& mode) {
  std::vector<Edit*> fields = {form.angleEntry, form.teethEntry};
  if (mode.pair) fields.push_back(form.pairTeethEntry);
  if (mode.input == kPitchMode) {
    fields.push_back(form.pitchEntry);
  } else {
    Edit* const dimensions[] = {form.blankDiameterField, form.pcdField, form.centresField, form.rackPitchField};
    fields.push_back(dimensions[mode.dimension]);
  }
  return fields;
}

// Ordinary entries for `mode`: 20 degrees, 30 teeth (15 for the second gear),
// and a pitch or dimension that gives module 1 or DP 1.
inline void EnterOrdinary(CalculatorWindow& form, const Mode& mode) {
  form.angleEntry->SetText("20");
  form.teethEntry->SetText("30");
  form.pairTeethEntry->SetText("15");
  form.pitchEntry->SetText("1");
  form.blankDiameterField->SetText("32");
  form.pcdField->SetText("30");
  form.centresField->SetText("22.5");
  form.rackPitchField->SetText("3.141593");
  (void)mode;
}

// Texts that test the reading of a number: huge, tiny, negative, fractional,
// unreadable and very long.
inline std::vector<std::string> OddValues() {
  return {"1e30", "1e4000", "1e4932",
          "1.18973149535723176502e4932",  // the largest extended value
          "99999999999999999999", "1e-30",
          "1e-4950",  // a denormal
          "-1", "-30", "-1e4000", "-0", "2.5", "0.5", "3.0000001",
          "2.9999999999999999999999",  // rounds to 3
          "abc", "", " ", "1e", "--1", "1,5,5", "+.5e+1",
          // The longest texts a field takes.
          std::string(kLongestFieldText, '9'), std::string(kLongestFieldText - 1, '0') + "3",
          "3" + std::string(kLongestFieldText - 1, ' ')};
}

// Pressure angles at and beyond the ends of the useful range.
inline std::vector<std::string> ExtremeAngles() {
  return {"1e-30", "0.0001", "89.9999", "90", "90.0001", "179.9999", "180", "-20", "-90", "1e30", "1e4000"};
}

// Tooth counts the extreme angles are tried with: the lowest allowed, one the
// guard raises a long way, one it leaves alone.
inline std::vector<std::string> SweepTeeth() { return {"3", "12", "30"}; }

}  // namespace sweep
