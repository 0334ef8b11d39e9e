#include "persian/widgets/PersianFileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTreeView>

namespace {

// The combo and its list draw text through a painter that takes the
// application's direction whatever the combo's own; a path, whose first
// letter "/" has no direction, then reads from the right.
class TComboDirectionStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override {
    if (!widget || (element != CE_ComboBoxLabel && element != CE_MenuItem)) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const Qt::LayoutDirection direction = widget->layoutDirection();
    painter->save();
    painter->setLayoutDirection(direction);
    // The list's items are drawn from an option made without the combo,
    // which carries the application's direction too.
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      QStyleOptionMenuItem turned(*item);
      turned.direction = direction;
      QProxyStyle::drawControl(element, &turned, painter, widget);
    } else {
      QProxyStyle::drawControl(element, option, painter, widget);
    }
    painter->restore();
  }
};

// The words of the dialog's Persian translation for a folder and a file.
class TPersianFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    return info.isDir() ? QStringLiteral("پوشه") : QStringLiteral("پرونده");
  }
};

// The dialog keeps the provider it is given without owning it; this child
// of the dialog goes with it, after the file model that asks the provider.
class TFileTypesHolder : public QObject {
 public:
  using QObject::QObject;
  TPersianFileTypes types;
};

}  // namespace

void ShowPathsAndColumnsWhole(QFileDialog& dialog) {
  if (auto* lookIn = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
    auto* style = new TComboDirectionStyle;
    style->setParent(lookIn);
    lookIn->setStyle(style);
  }
  dialog.setIconProvider(&(new TFileTypesHolder(&dialog))->types);
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}
