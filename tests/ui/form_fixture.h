#pragma once
// A form with scripted dialogs, started in a folder of its own.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "tests/support/report_examples.h"
#include "tests/ui/field_name.h"
#include "tests/ui/group_item_numbers.h"
#include "ui/calculator_window.h"

// Dialog answers queued by a test; every call is recorded.
class ScriptedDialogs : public Dialogs {
 public:
  std::deque<std::optional<TColor>> colourAnswers;     // nullopt = cancel
  std::deque<std::optional<std::string>> saveAnswers;  // nullopt = cancel
  std::vector<TColor> pickerStartColours;
  std::vector<std::string> savePreviousNames;
  std::vector<bool> saveConfirmsReplace;                   // each name asked: whether the dialog asks before replacing
  std::deque<bool> replaceAnswers;                         // Yes or No; No when none is queued
  std::vector<std::vector<std::string>> replaceQuestions;  // the files each question listed
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> notices;

  bool PickColour(TColor& colour, CustomColours&) override {
    pickerStartColours.push_back(colour);
    if (colourAnswers.empty()) return false;
    const std::optional<TColor> answer = colourAnswers.front();
    colourAnswers.pop_front();
    if (answer) colour = *answer;
    return answer.has_value();
  }
  std::optional<std::string> AskSaveFileName(const std::string& previous, bool confirmReplace) override {
    savePreviousNames.push_back(previous);
    saveConfirmsReplace.push_back(confirmReplace);
    if (saveAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  bool AskToReplace(const std::vector<std::string>& files) override {
    replaceQuestions.push_back(files);
    if (replaceAnswers.empty()) return false;
    const bool answer = replaceAnswers.front();
    replaceAnswers.pop_front();
    return answer;
  }
  void ShowError(const std::string& message) override { errors.push_back(message); }
  void ShowWarning(const std::string& message) override { warnings.push_back(message); }
  void ShowNotice(const std::string& message) override { notices.push_back(message); }
};

// A fresh temporary folder as the current directory for the test's lifetime.
class TempCwd {
 public:
  TempCwd() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "formtool-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::filesystem::current_path(dir_);
  }
  ~TempCwd() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

// Field texts by the model's fields.
using Fields = std::map<Field, std::string>;

// The second gear's result fields, hidden while the pair is off.
inline const std::vector<Field> kSecondGearResults = {
    Field::PairBlankDiameter,   Field::PairPcd,       Field::PairButtonDiameter, Field::PairButtonCentres,
    Field::PairCutterThickness, Field::PairToolDepth, Field::PairCutDepth};

// Every field of the model, in its order.
inline std::vector<Field> EveryField() {
  std::vector<Field> fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields.push_back(static_cast<Field>(i));
  return fields;
}

class FormTest : public ::testing::Test {
 protected:
  TempCwd cwd;
  ScriptedDialogs dialogs;
  CalculatorWindow form{dialogs};

  // A fault a failing test left unused must not reach the next test.
  ~FormTest() override { InjectedFileFaults() = FileFaults{}; }

  // "START" clicked by the user, with whatever settings file the folder holds.
  void Start() { form.startButton->click(); }
  void StartLogging() {
    form.HandlerLog.clear();
    form.LogHandlers = true;
  }
  int Runs(const std::string& handler) const {
    int count = 0;
    for (const std::string& name : form.HandlerLog) count += name == handler;
    return count;
  }
  static bool Shown(const QWidget* widget) { return !widget->isHidden(); }

  // A field's text, and setting it as if typed (without the keyboard).
  std::string Text(Field field) const { return form.FieldEdit(field)->Text(); }
  void Type(Field field, const std::string& text) { form.FieldEdit(field)->SetText(text); }
  void Enter(const Fields& entries) {
    for (const auto& [field, text] : entries) Type(field, text);
  }
  Fields AllFields() const {
    Fields texts;
    for (Field field : EveryField()) texts[field] = Text(field);
    return texts;
  }
  // The modes by clicks, as a user sets them: pitch item, unit item,
  // dimension (kept while hidden), input mode, then the pair.
  void SetModes(group_items::PitchItem pitch, group_items::UnitItem unit, group_items::InputItem input,
                group_items::DimensionItem dimension, bool pair) {
    form.pitchSystemGroup->ClickItem(pitch);
    form.unitGroup->ClickItem(unit);
    form.givenDimensionGroup->ClickItem(dimension);
    form.inputModeGroup->ClickItem(input);
    (pair ? form.pairOnButton : form.pairOffButton)->click();
  }
  void Calculate() { form.calculateButton->click(); }
  // What only a settings file can do, such as leaving a group with no item
  // chosen: selections loaded into the model and shown at once.
  void ShowLoaded(const std::function<void(Selections&)>& change) {
    Selections selections = form.Model.CurrentSelections();
    change(selections);
    form.Model.Load(selections);
    form.ShowModel();
  }
};

// ---- Small helpers shared by the window tests

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Lines 12 to 21 as the window writes them with nothing chosen: the angle
// raised and no shift typed, the classic tool, a 40:1 head with the bs plates,
// the program's own buttons and pins, no helix and the right hand, no table
// screw and the usual change gears.
inline const std::vector<std::string> kDefaultLaterSettingsLines = {
    "FALSE", "", "", "Classic", "40", "bs", "", "", "", "Right", "", "24,24,28,32,40,44,48,56,64,72,86,100"};
// `lines` (the first eleven) and those after them.
inline std::vector<std::string> WithLaterLines(std::vector<std::string> lines) {
  lines.insert(lines.end(), kDefaultLaterSettingsLines.begin(), kDefaultLaterSettingsLines.end());
  return lines;
}
inline const std::vector<std::string> kDefaultSettingsLines = {"20.0", "TRUE",     "FALSE", "1",     "2",      "0",
                                                               "1",    "16777088", "0",     "65535", "8388608"};
