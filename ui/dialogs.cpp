#include "ui/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

bool QtDialogs::PickColour(TColor& colour, CustomColours& custom) {
  QColorDialog dialog(ToQColor(colour), owner_);
  dialog.setWindowTitle(QString());
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<std::size_t>(i)]));
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  // Whatever the user stored in the slots stays for the rest of the run.
  for (int i = 0; i < 16; ++i) custom[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
  if (confirmed) colour = FromQColor(dialog.selectedColor());
  return confirmed;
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

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
    return message + ".";
  return message;
}
