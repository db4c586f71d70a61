// The application object as the program makes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ui/start_and_panels.h"

namespace {

std::filesystem::path ConfigHome() { return std::getenv("XDG_CONFIG_HOME"); }

// An empty title falls back to the application's name on the desktop.
TEST(ProgramApplication, EmptyTitleStaysEmpty) {
  EXPECT_TRUE(QCoreApplication::applicationName().isEmpty());
  EXPECT_TRUE(QGuiApplication::applicationDisplayName().isEmpty());
  QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("Floating point overflow."));
  EXPECT_TRUE(box.windowTitle().isEmpty());
}

// The file dialog would keep its history in the user's config folder.
TEST(ProgramApplication, FileDialogStoresNothing) {
  {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
  }
  { QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync(); }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(ConfigHome())) ++files;
  EXPECT_EQ(files, 0u);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A config folder of the test's own, empty.
  std::string folder = (std::filesystem::temp_directory_path() / "formtool-config-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  int result = 0;
  {
    // Made from no arguments at all, whatever the test runner passed.
    const std::unique_ptr<QApplication> application = MakeApplication();
    QWidget first;
    NameWindowClass(first);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(folder);
  return result;
}
