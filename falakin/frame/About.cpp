/*
 * Builds the about box: a fixed 449 by 448 dialog with a picture panel holding a banner and a
 * larger picture, each drawn by the callback given to NewPicture, and an OK button that accepts
 * the dialog. FormCreate runs after all widgets exist and only gives the button its caption.
 */
#include "falakin/frame/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "falakin/frame/Pictures.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/PicturePanel.h"
#include "persian/widgets/Placement.h"

TfmAbout* fmAbout = nullptr;

TfmAbout::TfmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmAbout"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(449, 448);

  Panel1 = NewPicturePanel(this);
  // The instance made at start-up is never shown; its pictures wait for a
  // showing.
  Image1 = NewPicture(Panel1, "Image1", QRect(4, 4, 440, 100), [] { return AboutBanner(QSize(440, 100)); });
  Image2 = NewPicture(Panel1, "Image2", QRect(4, 110, 440, 280), [] { return AboutPicture(QSize(440, 280)); });

  btnOK = new QPushButton(Panel1);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(187, 404, 75, 30);
  btnOK->setDefault(true);
  // The button font is IPT.Traffic, and FormCreate converts the caption to the IPT code before
  // drawing it, so the font and the text code go together.
  QFont okFont(QStringLiteral("IPT.Traffic"));
  okFont.setPixelSize(19);
  okFont.setBold(true);
  btnOK->setFont(okFont);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  FormCreate();
  CentreOnScreen(this);
}

void TfmAbout::FormCreate() {
  btnOK->setText(QString::fromStdString(DrawnText(fromUnicode("تأیید", TextCode::Ipt), TextCode::Ipt)));
}
