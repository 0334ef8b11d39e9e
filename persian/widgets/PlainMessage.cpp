#include "persian/widgets/PlainMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace {
TPlainMessageSink& Sink() {
  static TPlainMessageSink sink;
  return sink;
}
}  // namespace

void ShowPlainMessage(const QString& text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  // A Latin text stays left to right even in the right-to-left program.
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
  box.setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  box.exec();
}

TPlainMessageSink SetPlainMessageSink(TPlainMessageSink sink) {
  TPlainMessageSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}
