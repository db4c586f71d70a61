#pragma once
// Program entry: the application object, the window, the event loop.
#include <memory>

class QApplication;
class QWidget;

// The application object as the program makes it. The program reads no command
// line, and Qt is given an empty program name: a window whose title is empty
// (the error box, the dialogs) then has an empty title on the desktop as well,
// where Qt would otherwise put the program's name in its place.
std::unique_ptr<QApplication> MakeApplication();

// Makes the native window of the first window while the application still has
// a name, so the desktop can match the window to the menu entry ("formtool"),
// then drops the name again. Call once, before any window is shown.
void NameWindowClass(QWidget& firstWindow);

int RunFormToolProgram(int argc, char** argv);
