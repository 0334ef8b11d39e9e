#include "falakin/frame/ShowMsg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "persian/text/FontMapping.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/Placement.h"
#include "persian/widgets/StandardIcon.h"

TfmShowMyMessage* fmShowMyMessage = nullptr;

namespace {
TPersianMessageSink& Sink() {
  static TPersianMessageSink sink;
  return sink;
}

QString Drawn(const std::string& bytes, TextCode code) { return QString::fromStdString(DrawnText(bytes, code)); }

// The box's width at design; a short message keeps it, so the title bar
// still has room for the whole title.
constexpr int DesignWidth = 255;
// What the box adds around the label: the picture at the left and margins.
constexpr int AroundLabel = 65;
}  // namespace

TfmShowMyMessage::TfmShowMyMessage(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmShowMyMessage"));
  setFixedSize(DesignWidth, 106);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(2, 10, 44, 43);
  Image1->setAlignment(Qt::AlignCenter);

  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setGeometry(49, 15, 205, 20);
  lblMsg->setAlignment(Qt::AlignCenter);
  QFont msgFont(QStringLiteral("BSFarsiFont"));
  msgFont.setPixelSize(13);
  msgFont.setBold(true);
  lblMsg->setFont(msgFont);

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(92, 69, 72, 25);
  btnOK->setDefault(true);
  btnOK->setAutoDefault(true);
  QFont okFont(QStringLiteral("IPT.Traffic"));
  okFont.setPixelSize(19);
  okFont.setBold(true);
  btnOK->setFont(okFont);
  connect(btnOK, &QPushButton::clicked, this, &TfmShowMyMessage::btnOKClick);

  FormCreate();
}

void TfmShowMyMessage::FormCreate() {
  btnOK->setText(Drawn(fromUnicode("تأیید", TextCode::Ipt), TextCode::Ipt));
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("پیام فلکین", TextCode::BsFarsi));
}

void TfmShowMyMessage::SetMessage(const std::string& bsFarsiText) {
  // The picture is read with the first message, not at start-up.
  if (Image1->pixmap().isNull()) Image1->setPixmap(StandardIcon(this, QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  const QString text = Drawn(bsFarsiText, TextCode::BsFarsi);
  lblMsg->setText(text);
  lblMsg->adjustSize();
  // A short text widens its centred label rather than narrowing the box
  // under its title.
  const int w = std::max(lblMsg->width(), DesignWidth - AroundLabel);
  lblMsg->resize(w, lblMsg->height());
  setFixedWidth(w + AroundLabel);
  lblMsg->move(50, lblMsg->y());
  btnOK->move(w / 2 - 5, btnOK->y());
  lblMsg->setText(text);
  CentreOnScreen(this);
}

void TfmShowMyMessage::btnOKClick() { accept(); }

void ShowPersianMessage(const std::string& bsFarsiText) {
  if (Sink()) {
    // The box is fitted when it exists, so its geometry can be read; a
    // caller tested without the windows still gets its message through.
    if (fmShowMyMessage) fmShowMyMessage->SetMessage(bsFarsiText);
    Sink()(bsFarsiText);
    return;
  }
  if (!fmShowMyMessage) fmShowMyMessage = new TfmShowMyMessage();
  fmShowMyMessage->SetMessage(bsFarsiText);
  fmShowMyMessage->exec();
}

TPersianMessageSink SetPersianMessageSink(TPersianMessageSink sink) {
  TPersianMessageSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}
