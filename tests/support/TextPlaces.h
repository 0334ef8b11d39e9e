#pragma once
// Where the texts of a window stand, read from its pixels, for the window
// tests of both programs: each label, edit, list item, combo box and
// right-aligned grid column shown, with the side its alignment names and the
// side its ink stands against.
//
//   const TLook look = LookAt(window);   // look.misplaced: the texts away from their side

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "persian/widgets/ByteLists.h"
#include "persian/widgets/EStringGrid.h"

enum class TSide { Left, Right };

inline const char* SideName(TSide s) { return s == TSide::Left ? "left" : "right"; }

// The side of `area` the ink in it stands against: the one with the
// narrower margin. None when the area holds no ink, or when its margins are
// about even (a centred text, or one that fills its box), where the pixels
// cannot tell a side.
inline std::optional<TSide> InkSide(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), background = it.key();
  const QColor bg(background);
  int left = area.right() + 1, right = area.left() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c(image.pixel(x, y));
      const int far =
          std::max({std::abs(c.red() - bg.red()), std::abs(c.green() - bg.green()), std::abs(c.blue() - bg.blue())});
      if (far < 96) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  if (right < left) return std::nullopt;
  const int leftMargin = left - area.left(), rightMargin = area.right() - right;
  if (std::abs(leftMargin - rightMargin) <= 6) return std::nullopt;
  return leftMargin < rightMargin ? TSide::Left : TSide::Right;
}

// The side a label's or an edit's alignment names. Qt's own default, a left
// alignment that is not absolute, is the side the text reads from and is no
// window's choice: it names none.
inline std::optional<TSide> AlignedSide(Qt::Alignment alignment) {
  if (alignment & Qt::AlignRight) return TSide::Right;
  if ((alignment & Qt::AlignLeft) && (alignment & Qt::AlignAbsolute)) return TSide::Left;
  return std::nullopt;
}

// One text looked at: where it is meant to stand and where it stands.
struct TTextPlace {
  std::string control;
  std::optional<TSide> meant, seen;
};

inline std::string Describe(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
  return (name + " " + QString::fromLatin1(w->metaObject()->className())).toStdString();
}

// The text of every label, edit, list item, combo box and right-aligned grid
// column shown in `window`, with the side its alignment names and the side its
// pixels show.
inline std::vector<TTextPlace> PlacesOfTexts(QWidget* window) {
  std::vector<TTextPlace> places;
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().trimmed().isEmpty()) continue;
    places.push_back({Describe(l), AlignedSide(l->alignment()), InkSide(l->grab().toImage(), l->contentsRect())});
  }
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
    if (!e->isVisible() || e->text().trimmed().isEmpty()) continue;
    // Inside the edit's frame, where its text is painted.
    const QRect inside = e->rect().adjusted(3, 3, -3, -3);
    places.push_back({Describe(e), AlignedSide(e->alignment()), InkSide(e->grab().toImage(), inside)});
  }
  for (TByteListBox* list : window->findChildren<TByteListBox*>()) {
    if (!list->isVisible() || list->count() == 0) continue;
    const QImage image = list->viewport()->grab().toImage();
    for (int i = 0; i < list->count(); ++i) {
      const QRect item = list->visualItemRect(list->item(i)).intersected(list->viewport()->rect());
      if (item.height() < 4) continue;
      places.push_back({Describe(list) + " item " + std::to_string(i), TSide::Right, InkSide(image, item)});
    }
  }
  for (TByteComboBox* combo : window->findChildren<TByteComboBox*>()) {
    if (!combo->isVisible() || combo->currentIndex() < 0) continue;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    places.push_back({Describe(combo), TSide::Right, InkSide(combo->grab().toImage(), field)});
  }
  for (TExtStringGrid* grid : window->findChildren<TExtStringGrid*>()) {
    if (!grid->isVisible()) continue;
    const QImage image = grid->viewport()->grab().toImage();
    for (int c = 0; c < grid->ColCount(); ++c) {
      // Only the right-aligned columns: a left-aligned one may stand its
      // Persian names at the right with the spaces before them.
      TColumnProperties& column = grid->GetColumnProperties(c);
      if ((column.ParentAlign() ? grid->AlignHoriz() : column.AlignHoriz()) != a_right) continue;
      for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) {
        if (grid->Cell(c, r).empty()) continue;
        const QRect cell = grid->CellRect(c, r).intersected(grid->viewport()->rect());
        if (cell.height() < 4 || cell.width() < 4) continue;
        places.push_back({Describe(grid) + " column " + std::to_string(c) + " row " + std::to_string(r), TSide::Right,
                          InkSide(image, cell)});
      }
    }
  }
  return places;
}

// What one window showed: every text looked at, and those that stand away
// from the side their alignment names.
struct TLook {
  bool seen = false;
  std::vector<TTextPlace> all;
  std::vector<std::string> misplaced;
};

inline TLook LookAt(QWidget* window) {
  TLook look;
  look.seen = true;
  QCoreApplication::processEvents();
  look.all = PlacesOfTexts(window);
  for (const TTextPlace& p : look.all)
    if (p.meant && p.seen && *p.meant != *p.seen)
      look.misplaced.push_back(p.control + ": meant " + SideName(*p.meant) + ", stands " + SideName(*p.seen));
  return look;
}
