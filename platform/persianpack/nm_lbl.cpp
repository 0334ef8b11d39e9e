#include "platform/persianpack/nm_lbl.h"

#include "persian/text/FontMapping.h"
#include "persian/widgets/TextAlignment.h"

TnmLabel::TnmLabel(QWidget* parent) : QLabel(parent) {
  QFont f = font();
  f.setFamily(QStringLiteral("Iran System"));
  setFont(f);
  // A '<' in a name must never switch the label to rich text.
  setTextFormat(Qt::PlainText);
  AlignText(this, Qt::AlignRight | Qt::AlignVCenter);
}

TnmLabel::TnmLabel(const std::string& caption, QWidget* parent) : TnmLabel(parent) { SetCaption(caption); }

void TnmLabel::SetCaption(const std::string& bytes) {
  FCaption = bytes;
  setText(QString::fromUtf8(DrawnText(bytes, TextCode::IranSystem)));
}
