#pragma once
// The modal dialogs the handlers run, behind one interface so tests can script them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ui/colours.h"

class QWidget;

// The sixteen custom colour slots of the colour picker, kept for the run.
using CustomColours = std::array<TColor, 16>;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens the picker on `colour`; true when the user confirmed, `colour` and `custom`
  // then hold the choice and the slots as the user left them; a cancel changes neither.
  virtual bool PickColour(TColor& colour, CustomColours& custom) = 0;
  // Asks for a file name to save under, starting from `previous`; nullopt
  // when cancelled. With `confirmReplace` the dialog itself asks before a
  // name of an existing file is taken; without, the caller asks (AskToReplace),
  // knowing every file the save will write.
  virtual std::optional<std::string> AskSaveFileName(const std::string& previous, bool confirmReplace) = 0;
  // Asks once whether the existing `files` may be replaced: Yes or No, No the default.
  virtual bool AskToReplace(const std::vector<std::string>& files) = 0;
  // The error box: stop icon, one OK button, empty title.
  virtual void ShowError(const std::string& message) = 0;
  // A warning about results that were all written: warning icon, one OK button, empty title.
  virtual void ShowWarning(const std::string& message) = 0;
  // A notice the user must not miss, about results that were all written:
  // information icon, one OK button, empty title.
  virtual void ShowNotice(const std::string& message) = 0;
};

// The real dialogs of the desktop.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  bool PickColour(TColor& colour, CustomColours& custom) override;
  std::optional<std::string> AskSaveFileName(const std::string& previous, bool confirmReplace) override;
  bool AskToReplace(const std::vector<std::string>& files) override;
  void ShowError(const std::string& message) override;
  void ShowWarning(const std::string& message) override;
  void ShowNotice(const std::string& message) override;

 private:
  QWidget* owner_;
};

// The error box text: a full stop is appended when the last character sorts after ".".
std::string WithFullStop(const std::string& message);

// AskToReplace's question, listing the files.
std::string ReplaceQuestion(const std::vector<std::string>& files);
