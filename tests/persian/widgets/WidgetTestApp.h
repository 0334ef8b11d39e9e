#pragma once
// One QApplication for a test program, with the FarsiWeb fonts standing in
// for the families the controls name, as the start-up arranges it.

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <utility>
#include <vector>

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

// What a person sees of a widget: the bounds of the ink (pixels far from the
// colour at the area's top-left corner) inside `area` of its picture, in the
// widget's coordinates; empty when nothing is drawn there.
inline QRect InkIn(const QImage& img, const QRect& area) {
  const QRect a = area.intersected(img.rect());
  if (a.isEmpty()) return {};
  const QRgb bg = img.pixel(a.topLeft() + QPoint(1, 1));
  QRect ink;
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (std::abs(qRed(p) - qRed(bg)) + std::abs(qGreen(p) - qGreen(bg)) + std::abs(qBlue(p) - qBlue(bg)) > 200)
        ink |= QRect(x, y, 1, 1);
    }
  return ink;
}

// The stretches of columns holding ink inside `area`, left to right, split
// where at least `gap` columns in a row hold none: the words of a line.
inline std::vector<std::pair<int, int>> InkRuns(const QImage& img, const QRect& area, int gap) {
  const QRect a = area.intersected(img.rect());
  std::vector<std::pair<int, int>> runs;
  if (a.isEmpty()) return runs;
  const QRgb bg = img.pixel(a.topLeft());
  int empty = 0;
  for (int x = a.left(); x <= a.right(); ++x) {
    bool inked = false;
    for (int y = a.top(); y <= a.bottom() && !inked; ++y) {
      const QRgb p = img.pixel(x, y);
      inked = std::abs(qRed(p) - qRed(bg)) + std::abs(qGreen(p) - qGreen(bg)) + std::abs(qBlue(p) - qBlue(bg)) > 200;
    }
    if (!inked) {
      ++empty;
    } else {
      if (runs.empty() || empty >= gap)
        runs.emplace_back(x, x);
      else
        runs.back().second = x;
      empty = 0;
    }
  }
  return runs;
}

// How many pixels of ink (far from the colour at the picture's top-left
// corner, the window's own background) lie outside every one of `controls`:
// a control that paints beyond its rectangle shows here.
inline int InkOutside(const QImage& img, const std::vector<QRect>& controls) {
  const QRgb bg = img.pixel(0, 0);
  int outside = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (std::abs(qRed(p) - qRed(bg)) + std::abs(qGreen(p) - qGreen(bg)) + std::abs(qBlue(p) - qBlue(bg)) <= 200)
        continue;
      bool inside = false;
      for (const QRect& r : controls)
        inside = inside || r.contains(x, y);
      if (!inside) ++outside;
    }
  return outside;
}

// How many pixels inside `area` lie more than halfway from `background`
// towards `colour`: the letters of a text drawn in that colour, whose thin
// strokes are blended into the background.
inline int PixelsTowards(const QImage& img, const QRect& area, const QColor& background, const QColor& colour) {
  const auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  const int whole = distance(background, colour);
  int n = 0;
  const QRect a = area.intersected(img.rect());
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if (2 * distance(img.pixelColor(x, y), colour) < whole) ++n;
  return n;
}

// The rectangle of a child widget in its window's picture.
inline QRect RectIn(const QWidget& window, const QWidget& child) {
  return QRect(child.mapTo(&window, QPoint(0, 0)), child.size());
}
