#include "falakin/frame/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "falakin/frame/Pictures.h"
#include "falakin/frame/Placement.h"
#include "persian/text/FontMapping.h"

TfmAbout* fmAbout = nullptr;

TfmAbout::TfmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(449, 448);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 449, 448);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 440, 100);
    Image1->setPixmap(AboutBanner(QSize(440, 100)));

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(4, 110, 440, 280);
    Image2->setPixmap(AboutPicture(QSize(440, 280)));

    btnOK = new QPushButton(Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(187, 404, 75, 30);
    btnOK->setDefault(true);
    QFont okFont(QStringLiteral("IPT.Traffic"));
    okFont.setPixelSize(19);
    okFont.setBold(true);
    btnOK->setFont(okFont);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
    CentreOnScreen(this);
}

void TfmAbout::FormCreate()
{
    btnOK->setText(QString::fromStdString(DrawnText(fromUnicode("تأیید", TextCode::Ipt), TextCode::Ipt)));
}
