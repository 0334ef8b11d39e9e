#pragma once
// One QApplication for a test program, with the FarsiWeb fonts standing in
// for the families the controls name, as the start-up arranges it.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QString>
#include <QWidget>

inline QApplication& WidgetTestApp() {
  static int argc = 1;
  static char name[] = "widget-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QString family;
    for (const char* file : {"nazli.ttf", "nazlib.ttf"}) {
      const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/farsiweb/") + file);
      if (id >= 0 && family.isEmpty()) family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (!family.isEmpty())
      for (const char* f : {"BSFarsiFont", "BsfarsiFont", "Iran System", "IPT.Lotus", "IPT.Traffic", "IPT.Titr"})
        QFont::insertSubstitution(QString::fromLatin1(f), family);
    return a;
  }();
  return *app;
}

// Saves what a widget shows, for looking at it (under the build folder).
inline QString SaveLook(QWidget& w, const QString& name) {
  const QString path = QStringLiteral(FALAKIN_BINARY_DIR "/looks/") + name + ".png";
  QDir().mkpath(QStringLiteral(FALAKIN_BINARY_DIR "/looks"));
  w.grab().save(path);
  return path;
}
