#include "falakin/frame/Splash.h"

#include <QFrame>
#include <QLabel>

#include "falakin/frame/Pictures.h"
#include "falakin/frame/Placement.h"

TfmSplash* fmSplash = nullptr;

TfmSplash::TfmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fmSplash"));
    setFixedSize(498, 299);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 498, 299);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(3, 3, 492, 293);
    Image1->setPixmap(SplashPicture(QSize(500, 300)));

    CentreOnScreen(this);
}
