#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/colour_dialog.h"

bool QtDialogs::PickColour(TColor& colour, CustomColours& custom) {
  ColourDialog dialog(owner_, colour, custom);
  if (dialog.exec() != QDialog::Accepted) return false;
  // What the user stored in the slots counts from a confirmed choice on.
  custom = dialog.Slots();
  colour = dialog.Colour();
  return true;
}

std::optional<std::string> QtDialogs::AskSaveFileName(const std::string& previous) {
  QFileDialog dialog(owner_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setWindowTitle(QString());
  if (!previous.empty()) dialog.selectFile(QString::fromLocal8Bit(previous.c_str()));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return files.front().toLocal8Bit().toStdString();
}

void QtDialogs::ShowError(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QString(), QString::fromLatin1(message.c_str()), QMessageBox::Ok, owner_);
  box.exec();
}

void QtDialogs::ShowWarning(const std::string& message) {
  QMessageBox box(QMessageBox::Warning, QString(), QString::fromLatin1(message.c_str()), QMessageBox::Ok, owner_);
  box.exec();
}

void QtDialogs::ShowNotice(const std::string& message) {
  QMessageBox box(QMessageBox::Information, QString(), QString::fromLatin1(message.c_str()), QMessageBox::Ok, owner_);
  box.exec();
}

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
    return message + ".";
  return message;
}
