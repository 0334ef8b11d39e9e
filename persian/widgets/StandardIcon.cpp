/*
 * Keeps the application style's standard icons by pixmap; a widget with a style of its own gets a
 * fresh icon on every call.
 */
#include "persian/widgets/StandardIcon.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

QIcon StandardIcon(const QWidget* widget, QStyle::StandardPixmap icon) {
  QStyle* style = widget->style();
  if (style != QApplication::style()) return style->standardIcon(icon);
  static QHash<int, QIcon> kept;
  static const QStyle* keptFor = nullptr;
  // A different application style empties the kept icons first.
  if (keptFor != style) {
    kept.clear();
    keptFor = style;
  }
  const auto found = kept.constFind(icon);
  if (found != kept.constEnd()) return *found;
  return *kept.insert(icon, style->standardIcon(icon));
}
