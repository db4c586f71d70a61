// The application object as the program makes it: a window whose title is
// empty must not get the program's name from Qt in its place.
#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "ui/start_and_panels.h"

namespace {

TEST(ProgramApplication, EmptyTitleStaysEmpty) {
  // An empty title falls back to the application name on the desktop.
  EXPECT_TRUE(QCoreApplication::applicationName().isEmpty());
  EXPECT_TRUE(QGuiApplication::applicationDisplayName().isEmpty());
  QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("Floating point overflow."));
  EXPECT_TRUE(box.windowTitle().isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Made from no arguments at all, whatever the test runner passed.
  const std::unique_ptr<QApplication> application = MakeApplication();
  QWidget first;
  NameWindowClass(first);
  return RUN_ALL_TESTS();
}
