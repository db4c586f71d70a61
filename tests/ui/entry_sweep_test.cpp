// Odd entries in every mode: "Calculate" computes, ends silently or shows the
// error box, and the window keeps working afterwards.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "tests/ui/entry_sweep_cases.h"
#include "tests/ui/form_fixture.h"

namespace {

using sweep::Mode;

enum class Outcome { Computed, Silent, ErrorBox };

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Computed:
      return "computed";
    case Outcome::Silent:
      return "silent end";
    case Outcome::ErrorBox:
      return "error box";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, Outcome outcome) { return out << OutcomeName(outcome); }

// Every message a calculation may end with.
const std::set<std::string> kCalculationMessages = {
    "Floating point division by zero.", "Invalid floating point operation.", "Floating point overflow.",
    "A gear needs at least 3 teeth.", "No pressure angle frees these teeth of undercut."};

constexpr const char* kTooFewTeeth = "A gear needs at least 3 teeth.";

// A written number: blanks, optional "-", digits, "." and exactly `decimals`
// digits, or the exponent form " 1.0E+0040"; at least `width` characters.
bool IsWrittenNumber(const std::string& text, int width, int decimals) {
  if (text.size() < static_cast<std::size_t>(width)) return false;
  const std::size_t first = text.find_first_not_of(' ');
  const std::string trimmed = first == std::string::npos ? std::string() : text.substr(first);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (trimmed.size() == 9 || (trimmed.size() == 10 && trimmed[0] == '-')) {
    const std::size_t at = trimmed.size() - 9;
    const std::string e = trimmed.substr(at);
    if (digit(e[0]) && e[1] == '.' && digit(e[2]) && e[3] == 'E' && (e[4] == '+' || e[4] == '-') && digit(e[5]) &&
        digit(e[6]) && digit(e[7]) && digit(e[8]))
      return true;
  }
  std::size_t pos = 0;
  if (pos < trimmed.size() && trimmed[pos] == '-') ++pos;
  const std::size_t intStart = pos;
  while (pos < trimmed.size() && digit(trimmed[pos])) ++pos;
  if (pos == intStart || pos >= trimmed.size() || trimmed[pos] != '.') return false;
  ++pos;
  const std::size_t fraction = trimmed.size() - pos;
  if (fraction != static_cast<std::size_t>(decimals)) return false;
  for (; pos < trimmed.size(); ++pos)
    if (!digit(trimmed[pos])) return false;
  return true;
}

class EntrySweepTest : public FormTest {
 protected:
  void SetUp() override { Start(); }

  std::vector<Edit*> AllEdits() {
    return {form.angleEntry,
            form.teethEntry,
            form.pitchEntry,
            form.pcdField,
            form.buttonDiameterField,
            form.buttonCentresField,
            form.cutterThicknessField,
            form.toolDepthField,
            form.cutDepthField,
            form.blankDiameterField,
            form.pairBlankDiameterField,
            form.pairPcdField,
            form.pairButtonDiameterField,
            form.pairButtonCentresField,
            form.pairCutterThicknessField,
            form.pairToolDepthField,
            form.pairCutDepthField,
            form.pairTeethEntry,
            form.centresField,
            form.rackPitchField};
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (Edit* field : AllEdits()) texts.push_back(field->Text());
    return texts;
  }

  // The fields a finished calculation has written, with their width and decimals.
  struct Written {
    Edit* field;
    int width, decimals;
  };
  std::vector<Written> WrittenFields(const Mode& mode) {
    const int d = mode.dimen == sweep::kMetric ? 3 : 4;
    std::vector<Written> fields = {{form.angleEntry, 6, 3},           {form.pitchEntry, 6, 3},
                                   {form.blankDiameterField, 6, d},   {form.pcdField, 6, d},
                                   {form.buttonDiameterField, 6, d},  {form.buttonCentresField, 6, d},
                                   {form.cutterThicknessField, 6, d}, {form.toolDepthField, 6, d},
                                   {form.cutDepthField, 6, d},        {form.rackPitchField, 8, 6}};
    if (mode.pair) {
      for (Edit* field :
           {form.pairBlankDiameterField, form.pairPcdField, form.pairButtonDiameterField, form.pairButtonCentresField,
            form.pairCutterThicknessField, form.pairToolDepthField, form.pairCutDepthField, form.centresField})
        fields.push_back({field, 6, d});
    }
    return fields;
  }

  // Result-only fields get a mark, so a finished calculation shows which it wrote.
  void MarkResultFields(const Mode& mode) {
    std::vector<Edit*> entries = sweep::EntryFields(form, mode);
    for (Edit* field : AllEdits()) {
      if (std::find(entries.begin(), entries.end(), field) == entries.end()) field->SetText("mark");
    }
  }

  // Runs "Calculate" once; returns what happened, or adds a failure and
  // returns nullopt when it was none of the three allowed outcomes.
  std::optional<Outcome> CalculateAndClassify(const Mode& mode, const std::string& what) {
    const std::vector<std::string> before = Texts();
    const std::size_t errorsBefore = dialogs.errors.size();
    const std::size_t warningsBefore = dialogs.warnings.size();
    form.calculateButton->click();
    const std::size_t newErrors = dialogs.errors.size() - errorsBefore;
    // A gear whose tool cannot be made is warned of, and its tool figures stay
    // empty; the same box may only say that teeth are pointed.
    const bool noTool = dialogs.warnings.size() > warningsBefore &&
                        dialogs.warnings.back().find("The tool cannot be made") != std::string::npos;
    const std::vector<Edit*> toolFields = {form.buttonDiameterField,    form.buttonCentresField,
                                           form.toolDepthField,         form.pairButtonDiameterField,
                                           form.pairButtonCentresField, form.pairToolDepthField};
    if (newErrors > 1) {
      ADD_FAILURE() << what << ": " << newErrors << " error boxes";
      return std::nullopt;
    }
    if (newErrors == 1) {
      const std::string& message = dialogs.errors.back();
      if (!kCalculationMessages.contains(message)) {
        ADD_FAILURE() << what << ": unexpected error box \"" << message << "\"";
        return std::nullopt;
      }
      return Outcome::ErrorBox;
    }
    if (Texts() == before) return Outcome::Silent;
    // No message: every field of the calculation must hold a written number,
    // the others what they held.
    std::vector<Edit*> expected;
    for (const Written& w : WrittenFields(mode)) {
      expected.push_back(w.field);
      const bool toolField = std::find(toolFields.begin(), toolFields.end(), w.field) != toolFields.end();
      if (noTool && toolField && w.field->Text().empty()) continue;
      if (!IsWrittenNumber(w.field->Text(), w.width, w.decimals)) {
        ADD_FAILURE() << what << ": " << w.field->objectName().toStdString() << " holds \""
                      << w.field->Text().substr(0, 40) << "\" after a calculation without a message";
        return std::nullopt;
      }
    }
    const std::vector<Edit*> all = AllEdits();
    const std::vector<std::string> after = Texts();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (std::find(expected.begin(), expected.end(), all[i]) == expected.end() && after[i] != before[i]) {
        ADD_FAILURE() << what << ": " << all[i]->objectName().toStdString() << " changed to \""
                      << after[i].substr(0, 40) << "\"";
        return std::nullopt;
      }
    }
    return Outcome::Computed;
  }

  // Stops a broken sweep before its output becomes unreadable.
  static bool TooManyFailures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > 40;
  }

  // A plain single gear: module 1, 30 teeth, 20 degrees, with its known results.
  void ExpectKnownSingleGear(const std::string& what) {
    sweep::ApplyMode(form, {sweep::kModule, sweep::kMetric, sweep::kPitchMode, sweep::kBlank, false, false});
    form.angleEntry->SetText("20");
    form.teethEntry->SetText("30");
    form.pitchEntry->SetText("1");
    const std::size_t errorsBefore = dialogs.errors.size();
    form.calculateButton->click();
    EXPECT_EQ(dialogs.errors.size(), errorsBefore) << what << ": the calculation failed";
    const std::vector<std::pair<Edit*, std::string>> known = {
        {form.angleEntry, "20.000"},           {form.pitchEntry, " 1.000"},
        {form.blankDiameterField, "32.000"},   {form.pcdField, "30.000"},
        {form.buttonDiameterField, "10.261"},  {form.buttonCentresField, "11.047"},
        {form.cutterThicknessField, " 4.000"}, {form.toolDepthField, " 3.011"},
        {form.cutDepthField, " 2.250"},        {form.rackPitchField, "3.141593"}};
    for (const auto& [field, text] : known)
      EXPECT_EQ(field->Text(), text) << what << ": " << field->objectName().toStdString();
  }

  // Every field after the ordinary calculation of the current mode.
  std::vector<std::string> OrdinaryTexts(const Mode& mode) {
    sweep::EnterOrdinary(form, mode);
    MarkResultFields(mode);
    const std::size_t errorsBefore = dialogs.errors.size();
    form.calculateButton->click();
    EXPECT_EQ(dialogs.errors.size(), errorsBefore) << mode.Name() << ": the ordinary calculation failed";
    return Texts();
  }

  // The ordinary calculation of every mode in the fresh window, before any odd entry.
  std::map<std::string, std::vector<std::string>> OrdinaryReferences() {
    std::map<std::string, std::vector<std::string>> references;
    for (const Mode& mode : sweep::AllModes()) {
      sweep::ApplyMode(form, mode);
      references[mode.Name()] = OrdinaryTexts(mode);
    }
    return references;
  }

  void ApplyAndCheckMode(const Mode& mode) {
    sweep::ApplyMode(form, mode);
    EXPECT_EQ(form.inputModeGroup->ItemIndex(), mode.input) << mode.Name();
    EXPECT_EQ(form.pairOnButton->Checked(), mode.pair) << mode.Name();
    EXPECT_EQ(form.Model.Modes().flycut, mode.flycut) << mode.Name();
    EXPECT_EQ(form.Model.Modes().unit == LengthUnit::Metric, mode.dimen == sweep::kMetric) << mode.Name();
    EXPECT_EQ(form.Model.Modes().pitchSystem == PitchSystem::Module, mode.pitch == sweep::kModule) << mode.Name();
  }
};

// Long entries shown by their start and length.
std::string Abbreviated(const std::string& text) {
  if (text.size() <= 30) return text;
  return text.substr(0, 12) + "...(" + std::to_string(text.size()) + " chars)";
}

// The reading of one entry as the command tests it for zero.
long double TestedValue(const CalculatorWindow& form, const Edit* field, const std::string& text) {
  const long double value = ReadNumber(text, '.');
  if (field == form.angleEntry) return value * kPiOver180;
  if (field == form.teethEntry || field == form.pairTeethEntry) return std::truncl(value);
  return value;
}

TEST_F(EntrySweepTest, OddEntriesInEveryModeEndInOneOfTheThreeWays) {
  ExpectKnownSingleGear("before the sweep");
  const auto references = OrdinaryReferences();
  std::map<std::string, int> tally;
  for (const Mode& mode : sweep::AllModes()) {
    ApplyAndCheckMode(mode);
    for (Edit* field : sweep::EntryFields(form, mode)) {
      for (const std::string& text : sweep::OddValues()) {
        const std::string what =
            mode.Name() + " " + field->objectName().toStdString() + "=\"" + Abbreviated(text) + "\"";
        sweep::EnterOrdinary(form, mode);
        MarkResultFields(mode);
        field->SetText(text);
        const std::optional<Outcome> outcome = CalculateAndClassify(mode, what);
        if (outcome) {
          ++tally[OutcomeName(*outcome)];
          // Zero and unreadable entries end silently; nothing else does.
          const long double tested = TestedValue(form, field, text);
          if (tested == 0) {
            EXPECT_EQ(*outcome, Outcome::Silent) << what;
          } else {
            EXPECT_NE(*outcome, Outcome::Silent) << what;
          }
          // Teeth counts below 3 are refused by name.
          if ((field == form.teethEntry || field == form.pairTeethEntry) && tested != 0 && tested < 3) {
            EXPECT_EQ(*outcome, Outcome::ErrorBox) << what;
            if (*outcome == Outcome::ErrorBox) {
              EXPECT_EQ(dialogs.errors.back(), kTooFewTeeth) << what;
            }
          }
        }
        // Nothing of the odd case lingers: the ordinary calculation gives what it gave before.
        EXPECT_EQ(OrdinaryTexts(mode), references.at(mode.Name())) << what << ": the next calculation differs";
        if (TooManyFailures()) return;
      }
    }
  }
  ExpectKnownSingleGear("after the sweep");
  // Each way out is taken somewhere, so the sweep is not blind to one of them.
  for (Outcome outcome : {Outcome::Computed, Outcome::Silent, Outcome::ErrorBox})
    EXPECT_GT(tally[OutcomeName(outcome)], 0) << OutcomeName(outcome);
}

TEST_F(EntrySweepTest, ExtremeAnglesWithFewAndManyTeethInEveryMode) {
  const auto references = OrdinaryReferences();
  for (const Mode& mode : sweep::AllModes()) {
    ApplyAndCheckMode(mode);
    for (const std::string& angle : sweep::ExtremeAngles()) {
      for (const std::string& teeth : sweep::SweepTeeth()) {
        const std::string what = mode.Name() + " angle " + angle + ", teeth " + teeth;
        sweep::EnterOrdinary(form, mode);
        // Both gears get the low count, so the pair's guard runs first.
        form.pairTeethEntry->SetText(teeth);
        if (mode.input == sweep::kOtherMode && mode.dimension == sweep::kCentres) form.centresField->SetText("30");
        MarkResultFields(mode);
        form.angleEntry->SetText(angle);
        form.teethEntry->SetText(teeth);
        const std::optional<Outcome> outcome = CalculateAndClassify(mode, what);
        if (outcome) {
          EXPECT_NE(*outcome, Outcome::Silent) << what;  // none of these angles reads as 0
        }
        EXPECT_EQ(OrdinaryTexts(mode), references.at(mode.Name())) << what << ": the next calculation differs";
        if (TooManyFailures()) return;
      }
    }
  }
  ExpectKnownSingleGear("after the sweep");
}

}  // namespace
