// The core composed in the order the Calculate command runs it, from field
// texts to field texts: a cross-check of all the calculation pieces at once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/flycut_infeed.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/pitch_scaling.h"
#include "calc/undercut_guard.h"

namespace {

struct Entries {
  bool pitchMode = true;                        // false: a dimension is given
  GivenDimension given = GivenDimension::Blank;  // in Other mode
  int pitchSelection = 1;                       // 0 DPitch, 1 Module
  int dimenSelection = 1;                       // 0 Inch, 1 Metric
  bool pair = false;
  bool flyCut = false;
  char separator = '.';
  std::map<std::string, std::string> texts;  // "Edit1" ... as typed
};

using Fields = std::map<std::string, std::string>;

// Returns the texts written; stops silently (as the command does) at an
// entry that reads as 0.
Fields Calculate(const Entries& in, CalcState& st) {
  Fields out;
  auto read = [&](const char* field) {
    const auto it = in.texts.find(field);
    return ReadNumber(it == in.texts.end() ? "" : it->second, in.separator);
  };
  const bool metric = in.dimenSelection == 1;
  const int lengthDecimals = metric ? 3 : 4;
  const PitchKind kind = *LookUpPitchKind(in.pitchSelection, in.dimenSelection);

  st.PresAngle = CheckedMul(read("Edit1"), kPiOver180);
  if (st.PresAngle == 0) return out;
  if (in.pair) {
    st.Teeth = truncl(read("Edit18"));
    if (st.Teeth == 0) return out;
    NoUndercut(st);
  }
  if (in.pitchMode) {
    st.PitchVal = read("Edit3");
    st.Teeth = truncl(read("Edit2"));
    if (st.PitchVal == 0 || st.Teeth == 0) return out;
    NoUndercut(st);
  } else {
    st.Teeth = truncl(read("Edit2"));
    if (st.Teeth == 0) return out;
    NoUndercut(st);
    switch (in.given) {
      case GivenDimension::Blank:
        st.BlankDia = read("Edit10");
        if (st.BlankDia == 0) return out;
        break;
      case GivenDimension::Pcd:
        st.GivenDim = read("Edit4");
        if (st.GivenDim == 0) return out;
        break;
      case GivenDimension::Centers:
        st.GivenDim = CheckedMul(read("Edit19"), 2);
        if (st.GivenDim == 0) return out;
        st.Teeth = read("Edit2");
        if (st.Teeth == 0) return out;
        NoUndercut(st);
        st.TeethSum = CheckedAdd(read("Edit18"), st.Teeth);
        break;
      case GivenDimension::Rack:
        st.RackPitch = read("Edit20");
        if (st.RackPitch == 0) return out;
        break;
    }
    PitchCalc(in.given, kind, st);
  }
  ScaleCalc(kind, st);
  FormCalc(st);
  out["Edit1"] = WriteNumber(CheckedDiv(st.PresAngle, kPiOver180), 6, 3);
  out["Edit3"] = WriteNumber(st.PitchVal, 6, 3);
  if (in.flyCut) FlyCalc(st);
  auto writeGear = [&](const char* blank, const char* pcd, const char* button, const char* centres,
                       const char* thickness, const char* depth, const char* cut) {
    out[blank] = WriteNumber(BlankDiameterLength(st), 6, lengthDecimals);
    out[pcd] = WriteNumber(PitchDiameterLength(st), 6, lengthDecimals);
    out[button] = WriteNumber(ButtonDiameterLength(st), 6, lengthDecimals);
    out[centres] = WriteNumber(ButtonCentresLength(st), 6, lengthDecimals);
    out[thickness] = WriteNumber(CutterThicknessLength(st), 6, lengthDecimals);
    out[depth] = WriteNumber(FormToolDepthLength(st), 6, lengthDecimals);
    out[cut] = WriteNumber(CutDepthLength(st), 6, lengthDecimals);
  };
  writeGear("Edit10", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9");
  out["Edit20"] = WriteNumber(st.RackPitch, 8, 6);
  if (in.pair) {
    st.Teeth = truncl(read("Edit18"));
    st.TeethSum = CheckedAdd(read("Edit2"), st.Teeth);
    FormCalc(st);
    if (in.flyCut) FlyCalc(st);
    writeGear("Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17");
    out["Edit19"] = WriteNumber(CentreDistanceLength(st), 6, lengthDecimals);
  }
  return out;
}

void ExpectFields(const Fields& actual, const Fields& expected) {
  for (const auto& [field, text] : expected) {
    const auto it = actual.find(field);
    ASSERT_NE(it, actual.end()) << field << " not written";
    EXPECT_EQ(it->second, text) << field;
  }
}

TEST(CalculateSequence, ModuleMetricSingleGear) {
  Entries in;
  in.texts = {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}};
  CalcState st;
  ExpectFields(Calculate(in, st), {{"Edit1", "20.000"}, {"Edit3", " 1.000"}, {"Edit10", "32.000"},
                                   {"Edit4", "30.000"}, {"Edit5", "10.261"}, {"Edit6", "11.047"},
                                   {"Edit7", " 4.000"}, {"Edit8", " 3.011"}, {"Edit9", " 2.250"},
                                   {"Edit20", "3.141593"}});
}

TEST(CalculateSequence, DiametralPitchInchSingleGear) {
  Entries in;
  in.pitchSelection = 0;
  in.dimenSelection = 0;
  in.texts = {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "10"}};
  CalcState st;
  ExpectFields(Calculate(in, st), {{"Edit1", "20.000"}, {"Edit3", "10.000"}, {"Edit10", "3.2000"},
                                   {"Edit4", "3.0000"}, {"Edit5", "1.0261"}, {"Edit6", "1.1047"},
                                   {"Edit7", "0.4000"}, {"Edit8", "0.3011"}, {"Edit9", "0.2250"},
                                   {"Edit20", "0.314159"}});
}

TEST(CalculateSequence, QuarterModuleRoundsHalfUp) {
  Entries in;
  in.texts = {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "0.25"}};
  CalcState st;
  ExpectFields(Calculate(in, st), {{"Edit9", " 0.563"}, {"Edit10", " 8.000"}, {"Edit20", "0.785398"}});
}

TEST(CalculateSequence, SecondClickStartsFromTheRoundedPitch) {
  Entries in;
  in.pitchSelection = 0;
  in.dimenSelection = 0;
  in.texts = {{"Edit1", "20"}, {"Edit2", "40"}, {"Edit3", "12.3456"}};
  CalcState st;
  const Fields first = Calculate(in, st);
  ExpectFields(first, {{"Edit3", "12.346"}, {"Edit10", "3.4020"}});
  in.texts["Edit3"] = first.at("Edit3");
  Calculate(in, st);
  EXPECT_EQ(st.PitchVal, ReadNumber("12.346", '.'));
}

TEST(CalculateSequence, CentersPairRaisesTheAngleForTheSmallGear) {
  Entries in;
  in.pitchMode = false;
  in.given = GivenDimension::Centers;
  in.pair = true;
  in.texts = {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit18", "15"}, {"Edit19", "45"}};
  CalcState st;
  ExpectFields(Calculate(in, st),
               {{"Edit1", "21.417"}, {"Edit3", " 2.000"}, {"Edit10", "64.000"}, {"Edit4", "60.000"},
                {"Edit5", "21.909"}, {"Edit6", "23.157"}, {"Edit7", " 8.000"}, {"Edit8", " 5.955"},
                {"Edit9", " 4.500"}, {"Edit20", "6.283185"}, {"Edit11", "34.000"}, {"Edit12", "30.000"},
                {"Edit13", "10.954"}, {"Edit14", "12.939"}, {"Edit15", " 8.000"}, {"Edit16", " 4.938"},
                {"Edit17", " 4.500"}, {"Edit19", "45.000"}});
}

TEST(CalculateSequence, FlycutPairInInches) {
  Entries in;
  in.pitchSelection = 0;
  in.dimenSelection = 0;
  in.pair = true;
  in.flyCut = true;
  in.texts = {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit18", "15"}, {"Edit3", "10"}};
  CalcState st;
  ExpectFields(Calculate(in, st), {{"Edit6", "0.1688"}, {"Edit8", "0.4500"}, {"Edit14", "0.1504"},
                                   {"Edit16", "0.2763"}, {"Edit19", "2.2500"}});
}

TEST(CalculateSequence, FractionalTeethTruncatedOnlyWhereTheStepsSay) {
  Entries pitch;
  pitch.pair = true;
  pitch.texts = {{"Edit1", "20"}, {"Edit2", "30.5"}, {"Edit18", "15"}, {"Edit3", "1"}};
  CalcState st;
  ExpectFields(Calculate(pitch, st), {{"Edit4", "30.000"}, {"Edit19", "22.750"}});

  Entries centers;
  centers.pitchMode = false;
  centers.given = GivenDimension::Centers;
  centers.pair = true;
  centers.texts = {{"Edit1", "20"}, {"Edit2", "30.5"}, {"Edit18", "15"}, {"Edit19", "45"}};
  ExpectFields(Calculate(centers, st), {{"Edit3", " 1.978"}, {"Edit4", "60.330"}, {"Edit19", "45.000"}});
}

TEST(CalculateSequence, UnreadableEntriesEndSilently) {
  for (const char* angle : {"", "0", "abc", "20\xC2\xB0"}) {
    Entries in;
    in.texts = {{"Edit1", angle}, {"Edit2", "30"}, {"Edit3", "1"}};
    CalcState st;
    EXPECT_TRUE(Calculate(in, st).empty()) << angle;
  }
  Entries noPitch;
  noPitch.texts = {{"Edit1", "20"}, {"Edit2", "30"}};
  CalcState st;
  EXPECT_TRUE(Calculate(noPitch, st).empty());
}

TEST(CalculateSequence, CommaSeparatorReadsItsOwnOutputBack) {
  Entries in;
  in.separator = ',';
  in.texts = {{"Edit1", "20,5"}, {"Edit2", "30"}, {"Edit3", "1"}};
  CalcState st;
  const Fields first = Calculate(in, st);
  ASSERT_EQ(first.at("Edit1"), "20.500");
  in.texts["Edit1"] = first.at("Edit1");
  const Fields second = Calculate(in, st);
  EXPECT_EQ(second.at("Edit1"), "20.500");
  EXPECT_EQ(second.at("Edit5"), first.at("Edit5"));
}

TEST(CalculateSequence, OtherModesGiveThePitchBack) {
  struct Case {
    GivenDimension given;
    const char* field;
    const char* text;
  };
  const Case cases[] = {{GivenDimension::Blank, "Edit10", "64.000"},
                        {GivenDimension::Pcd, "Edit4", "60.000"},
                        {GivenDimension::Rack, "Edit20", "6.283185"}};
  for (const Case& c : cases) {
    Entries in;
    in.pitchMode = false;
    in.given = c.given;
    in.texts = {{"Edit1", "20"}, {"Edit2", "30"}, {c.field, c.text}};
    CalcState st;
    ExpectFields(Calculate(in, st), {{"Edit3", " 2.000"}, {c.field, c.text}});
  }
}

TEST(CalculateSequence, ArithmeticErrorStopsTheSequence) {
  // Metric module pitch 1 with 70 degrees and 3 teeth: the guard passes, the
  // tool depth takes the root of a negative number.
  Entries in;
  in.texts = {{"Edit1", "70"}, {"Edit2", "3"}, {"Edit3", "1"}};
  CalcState st;
  try {
    Calculate(in, st);
    FAIL() << "expected an invalid operation";
  } catch (const CalcError& error) {
    EXPECT_STREQ(error.what(), kInvalidOperationMessage);
  }
  EXPECT_EQ(st.UnitScale, 1.0L);
}

}  // namespace
