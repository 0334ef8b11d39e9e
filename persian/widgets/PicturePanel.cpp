/*
 * Builds a white raised frame over a window and the labels placed on it. Each label gets a picture
 * either at once or from a callback that paints it on first showing.
 */
#include "persian/widgets/PicturePanel.h"

#include <QFrame>
#include <QLabel>
#include <utility>

namespace {

// A label holding a painting callback, which it turns into its pixmap when first shown.
class TPaintedWhenShown : public QLabel {
 public:
  TPaintedWhenShown(QWidget* parent, std::function<QPixmap()> paint) : QLabel(parent), paint_(std::move(paint)) {}

 protected:
  void showEvent(QShowEvent* event) override {
    // std::exchange empties the callback before calling it, so painting happens once and later
    // shows keep the pixmap.
    if (paint_) setPixmap(std::exchange(paint_, nullptr)());
    QLabel::showEvent(event);
  }

 private:
  std::function<QPixmap()> paint_;
};

}  // namespace

QFrame* NewPicturePanel(QWidget* window) {
  auto* panel = new QFrame(window);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, window->width(), window->height());
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Without auto fill, the white Window colour of the palette would not be painted behind the
  // pictures.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  return panel;
}

QLabel* NewPicture(QWidget* panel, const char* objectName, const QRect& at, const QPixmap& picture) {
  auto* label = new QLabel(panel);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setGeometry(at);
  label->setPixmap(picture);
  return label;
}

QLabel* NewPicture(QWidget* panel, const char* objectName, const QRect& at, std::function<QPixmap()> paint) {
  auto* label = new TPaintedWhenShown(panel, std::move(paint));
  label->setObjectName(QString::fromLatin1(objectName));
  label->setGeometry(at);
  return label;
}
