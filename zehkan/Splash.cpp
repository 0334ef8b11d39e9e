/*
 * Builds the fixed-size frameless splash window, a picture panel holding one picture, centred on
 * the screen.
 */
#include "zehkan/Splash.h"

#include <QFrame>
#include <QLabel>

#include "persian/widgets/PicturePanel.h"
#include "persian/widgets/Placement.h"
#include "zehkan/Pictures.h"

namespace zehkan {

TfmSplash* fmSplash = nullptr;

TfmSplash::TfmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmSplash"));
  setFixedSize(498, 299);
  Panel1 = NewPicturePanel(this);
  Panel1->setLineWidth(3);
  // Inset by the 3-pixel frame on each side: 498 − 6 = 492, 299 − 6 = 293.
  Image1 = NewPicture(Panel1, "Image1", QRect(3, 3, 492, 293), SplashPicture(QSize(492, 293)));
  CentreOnScreen(this);
}

}  // namespace zehkan
