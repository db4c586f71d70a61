#pragma once
// Typing into a field as a user does, key by key.
#include <QTest>
#include <string>

#include "ui/control_model.h"

// Replaces a field's text by keystrokes, as a user selects it and types.
inline void TypeInto(Edit* edit, const std::string& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromStdString(text));
}
