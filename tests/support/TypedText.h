#pragma once
// Typing text of any script as a person does on a keyboard layout that
// carries it: one key press and release per character, its key code the
// character's code as the windowing system reports it, sent to the widget
// that has the focus then (so a grid's cell editor gets the keys once the
// first one has opened it). QTest::keyClicks types Latin-1 text only.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeText(QWidget* start, const QString& text) {
  if (!start->hasFocus()) start->setFocus();
  for (const uint u : text.toUcs4()) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
    const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1);
    const auto key = static_cast<Qt::Key>(u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u);
    QTest::sendKeyEvent(QTest::Click, target, key, ch, Qt::NoModifier);
  }
}
