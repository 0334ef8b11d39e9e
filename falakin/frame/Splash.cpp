/*
 * Builds the frameless 498 by 299 splash window: a framed panel holding the splash picture,
 * centred on the screen.
 */
#include "falakin/frame/Splash.h"

#include <QFrame>
#include <QLabel>

#include "falakin/frame/Pictures.h"
#include "persian/widgets/PicturePanel.h"
#include "persian/widgets/Placement.h"

TfmSplash* fmSplash = nullptr;

TfmSplash::TfmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmSplash"));
  setFixedSize(498, 299);

  Panel1 = NewPicturePanel(this);
  Panel1->setLineWidth(3);
  // The picture is drawn at 500 by 300 and shown in a 492 by 293 label inside the panel's 3 px
  // border.
  Image1 = NewPicture(Panel1, "Image1", QRect(3, 3, 492, 293), SplashPicture(QSize(500, 300)));

  CentreOnScreen(this);
}
