#include "persian/widgets/PicturePanel.h"

#include <QFrame>
#include <QLabel>

QFrame* NewPicturePanel(QWidget* window) {
  auto* panel = new QFrame(window);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, window->width(), window->height());
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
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
