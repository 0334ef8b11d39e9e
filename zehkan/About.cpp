/*
 * Builds the about dialog as a fixed 470 by 420 window. Its layout holds one scroll box, and
 * inside it a label shows the picture from AboutPicture. The dialog is then centred on the screen.
 */
#include "zehkan/About.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "persian/widgets/Placement.h"
#include "zehkan/Pictures.h"

namespace zehkan {

TfmAbout* fmAbout = nullptr;

TfmAbout::TfmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmAbout"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(470, 420);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setBackgroundRole(QPalette::Base);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox1);

  const int scrollBar = ScrollBox1->verticalScrollBar()->sizeHint().width();
  Image1 = new QLabel();
  Image1->setObjectName(QStringLiteral("Image1"));
  // The picture is drawn at the width left over after the vertical scroll bar and both frame
  // edges, so it fits with the horizontal bar turned off.
  const QPixmap picture = AboutPicture(width() - scrollBar - 2 * ScrollBox1->frameWidth());
  Image1->setPixmap(picture);
  // Sized as the picture: a label sizing itself would stop at part of the
  // screen's height and cut the picture.
  Image1->setFixedSize(picture.size());
  ScrollBox1->setWidget(Image1);
  CentreOnScreen(this);
}

}  // namespace zehkan
