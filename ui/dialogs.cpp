/*
 * Runs the real modal dialogs behind Dialogs, each parented to owner_ and run with exec; the
 * message boxes share an empty title and UTF-8 text, and two helpers build texts for them.
 */
#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/colour_dialog.h"

namespace {

// The messages are UTF-8, as the file names in them and the degree sign.
QString BoxText(const std::string& message) { return QString::fromUtf8(message.data(), qsizetype(message.size())); }

}  // namespace

bool QtDialogs::PickColour(TColor& colour, CustomColours& custom) {
  ColourDialog dialog(owner_, colour, custom);
  // A cancel or close returns here, leaving colour and custom untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  // What the user stored in the slots counts from a confirmed choice on.
  custom = dialog.Slots();
  colour = dialog.Colour();
  return true;
}

std::optional<std::string> QtDialogs::AskSaveFileName(const std::string& previous, bool confirmReplace) {
  QFileDialog dialog(owner_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // Without confirmReplace an existing name is taken silently and the caller asks instead.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmReplace);
  dialog.setWindowTitle(QString());
  // File names pass through the local 8-bit encoding both ways, unlike the UTF-8 message text.
  if (!previous.empty()) dialog.selectFile(QString::fromLocal8Bit(previous.c_str()));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  // An accepted dialog with no selection or an empty one counts as cancelled.
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return files.front().toLocal8Bit().toStdString();
}

void QtDialogs::ShowError(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QString(), BoxText(message), QMessageBox::Ok, owner_);
  box.exec();
}

void QtDialogs::ShowWarning(const std::string& message) {
  QMessageBox box(QMessageBox::Warning, QString(), BoxText(message), QMessageBox::Ok, owner_);
  box.exec();
}

void QtDialogs::ShowNotice(const std::string& message) {
  QMessageBox box(QMessageBox::Information, QString(), BoxText(message), QMessageBox::Ok, owner_);
  box.exec();
}

bool QtDialogs::AskToReplace(const std::vector<std::string>& files) {
  QMessageBox box(QMessageBox::Warning, QString(), BoxText(ReplaceQuestion(files)), QMessageBox::Yes | QMessageBox::No,
                  owner_);
  // With No as default, pressing Return without choosing keeps the files.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::string ReplaceQuestion(const std::vector<std::string>& files) {
  // Example: {"a.txt"} gives "a.txt already exists. Replace it?"; two files give the heading, one
  // line each, then "Replace them?".
  if (files.size() == 1) return files.front() + " already exists. Replace it?";
  std::string question = "These files already exist and would be replaced:";
  for (const std::string& file : files) question += "\n" + file;
  return question + "\nReplace them?";
}

std::string WithFullStop(const std::string& message) {
  // Bytes compare unsigned, so UTF-8 bytes above 0x7F count as after "."; "Disk full" becomes
  // "Disk full.", while "Done." and an empty message stay as they are.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
    return message + ".";
  return message;
}
