/*
 * Gives each Field enumerator its own spelling as text, and lets a Field be written to any ostream
 * as that same text.
 */
#pragma once
// A model field by its name in Field, for test messages and gtest's output.
#include <ostream>
#include <string>

#include "ui/window_model.h"

inline std::string NameOf(Field field) {
  // With no default case, a compiler's switch warning can flag an enumerator added to Field but
  // not named here.
  switch (field) {
    case Field::Angle:
      return "Angle";
    case Field::Teeth:
      return "Teeth";
    case Field::Pitch:
      return "Pitch";
    case Field::PairTeeth:
      return "PairTeeth";
    case Field::BlankDiameter:
      return "BlankDiameter";
    case Field::Pcd:
      return "Pcd";
    case Field::Centres:
      return "Centres";
    case Field::RackPitch:
      return "RackPitch";
    case Field::ButtonDiameter:
      return "ButtonDiameter";
    case Field::ButtonCentres:
      return "ButtonCentres";
    case Field::CutterThickness:
      return "CutterThickness";
    case Field::ToolDepth:
      return "ToolDepth";
    case Field::CutDepth:
      return "CutDepth";
    case Field::PairBlankDiameter:
      return "PairBlankDiameter";
    case Field::PairPcd:
      return "PairPcd";
    case Field::PairButtonDiameter:
      return "PairButtonDiameter";
    case Field::PairButtonCentres:
      return "PairButtonCentres";
    case Field::PairCutterThickness:
      return "PairCutterThickness";
    case Field::PairToolDepth:
      return "PairToolDepth";
    case Field::PairCutDepth:
      return "PairCutDepth";
  }
  // Only a value matching no case reaches this, such as a number cast to Field, so the function
  // still returns text.
  return "unknown";
}

// Test messages then show a Field by name rather than by number.
inline std::ostream& operator<<(std::ostream& out, Field field) { return out << NameOf(field); }
