/*
 * Keeps a form's Persian title in its window title and tracks the caption's active, inactive and
 * stopped state. The constructor sets the title once. PaintCaption converts the BSFarsiFont bytes
 * to logical Unicode again, records where and in which colours the title sits, counts the paint
 * and sets the state. The event filter that InstallCaptionTrio puts on the form calls PaintCaption
 * on paint and activation events. It stops the caption on close or a non-spontaneous hide, and
 * after that activation changes leave it alone.
 */
#include "persian/widgets/FarsiCap.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

#include "persian/text/FontMapping.h"

// Leaves room for two buttons when buttonsKind is 1 and four otherwise. Example: formWidth 400,
// kind 1, text 100, frame 4, button 18 gives 400 - 36 - 4 - 100 + 15 = 275.
int FarsiCaptionX(int formWidth, int buttonsKind, int textWidth, int frameWidth, int buttonWidth) {
  const int k = buttonsKind == 1 ? 2 : 4;
  return formWidth - k * buttonWidth - frameWidth - textWidth + 15;
}

TFarsiCaption::TFarsiCaption(QWidget* form, uint8_t buttonsKind, const std::string& text)
    : QObject(form), FForm(form), FButtonsKind(buttonsKind), FText(text) {
  FForm->setWindowTitle(QString::fromUtf8(LogicalText(FText, TextCode::BsFarsi)));
}

int TFarsiCaption::TextWidth() const {
  // The form's font size, whether the design gives it in points or pixels.
  QFont font = FForm->font();
  font.setFamily(QStringLiteral("BsfarsiFont"));
  font.setBold(true);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  const QString drawn = QString::fromUtf8(DrawnText(FText, TextCode::BsFarsi));
  return QFontMetrics(font).horizontalAdvance(drawn);
}

void TFarsiCaption::PaintCaption(bool inactive) {
  const int textWidth = TextWidth();
  const QPalette::ColorGroup group = inactive ? QPalette::Inactive : QPalette::Active;
  const QPalette& pal = FForm->palette();
  // Uses the whole frame width, not the client width, with the header's default frame and button
  // widths.
  FLastPaint.X = FarsiCaptionX(FForm->frameGeometry().width(), FButtonsKind, textWidth);
  FLastPaint.Y = CaptionFrameWidth;
  FLastPaint.Inactive = inactive;
  FLastPaint.Back = pal.color(group, QPalette::Highlight);
  FLastPaint.Fore = pal.color(group, QPalette::HighlightedText);
  FForm->setWindowTitle(QString::fromUtf8(LogicalText(FText, TextCode::BsFarsi)));
  ++FPaintCount;
  FState = inactive ? Inactive : Active;
}

// The state starts as Stopped, so activation changes do nothing until the first paint. Only a real
// change between Active and Inactive repaints.
void TFarsiCaption::WMNCActivate(bool active) {
  if (FState == Stopped) return;
  if (active && FState == Inactive)
    PaintCaption(false);
  else if (!active && FState == Active)
    PaintCaption(true);
}

bool TFarsiCaption::eventFilter(QObject* watched, QEvent* event) {
  if (FTrio && watched == FForm) {
    switch (event->type()) {
      case QEvent::Paint: FormPaint(); break;
      case QEvent::ActivationChange: WMNCActivate(FForm->isActiveWindow()); break;
      case QEvent::Close:
        if (FStopOnClose) FormClose();
        break;
      case QEvent::Hide:
        // A dialog that ends with a result hides without a close event;
        // it is closed all the same.
        if (FStopOnClose && !event->spontaneous()) FormClose();
        break;
      default: break;
    }
  }
  // No event is consumed here; the form still handles each one.
  return QObject::eventFilter(watched, event);
}

TFarsiCaption* InstallCaptionTrio(QWidget* form, const std::string& bsFarsiTitle, bool stopOnClose) {
  auto* caption = new TFarsiCaption(form, 1, bsFarsiTitle);
  caption->FTrio = true;
  caption->FStopOnClose = stopOnClose;
  form->installEventFilter(caption);
  return caption;
}
