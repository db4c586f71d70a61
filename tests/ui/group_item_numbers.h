#pragma once
// The items of the window's radio groups by the number a click selects, as
// the window tests and the sweep benchmark pick them.
namespace group_items {

enum PitchItem { kDPitch = 0, kModule = 1 };
enum UnitItem { kInch = 0, kMetric = 1 };
enum InputItem { kPitchMode = 0, kOtherMode = 1 };
enum DimensionItem { kBlank = 0, kPcd = 1, kCentres = 2, kRack = 3 };
enum ToolItem { kClassicTool = 0, kFittedTool = 1 };
enum HandItem { kRightHand = 0, kLeftHand = 1 };

}  // namespace group_items
