/*
 * Shared builders and input rules for the computing pages. Each builder makes one control with its
 * object name, the page font and a fixed geometry. The key filters and readers turn typed Persian
 * digits and decimal signs into the program's ASCII form, with '/' as the decimal sign.
 * EditNumberText is the common reader: RequireWhole validates through it, and RealKeyPress uses it
 * to see whether an edit is blank.
 */
#include "falakin/planning/InputPages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "falakin/planning/ComputationGuard.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/KeyFilter.h"
#include "persian/widgets/TextAlignment.h"

namespace {

// Captions arrive as UTF-8, are coded into BsFarsi bytes, and are then turned into the text drawn
// for that code.
QString BsText(const char* utf8) { return Drawn(fromUnicode(utf8, TextCode::BsFarsi), TextCode::BsFarsi); }

}  // namespace

QFont PageFont() {
  QFont f(QStringLiteral("BSFarsiFont"));
  f.setPixelSize(13);
  return f;
}

// Persian digits and the Persian decimal sign become the program's own.
std::string EditNumberText(const QLineEdit* edit) {
  std::string out;
  for (const QChar c : edit->text()) {
    const char16_t u = c.unicode();
    // Extended Arabic-Indic digits (U+06F0..) and Arabic-Indic digits (U+0660..) both map to
    // ASCII, and U+066B maps to '/'. For example, ۱۲٫۵ reads as "12/5".
    if (u >= 0x06F0 && u <= 0x06F9)
      out += static_cast<char>('0' + (u - 0x06F0));
    else if (u >= 0x0660 && u <= 0x0669)
      out += static_cast<char>('0' + (u - 0x0660));
    else if (u == 0x066B)
      out += '/';
    else
      out += static_cast<char>(c.toLatin1());
  }
  return out;
}

QRadioButton* PageRadio(QWidget* parent, const char* name, int tag, const char* caption, const QRect& at) {
  auto* r = new QRadioButton(parent);
  r->setObjectName(QString::fromLatin1(name));
  r->setProperty("Tag", tag);
  r->setFont(PageFont());
  r->setText(BsText(caption));
  // As wide as its text, from the right edge of its place: a click beside
  // the text would not reach it.
  const int width = std::min(at.width(), r->sizeHint().width() + 4);
  r->setGeometry(at.right() + 1 - width, at.y(), width, at.height());
  return r;
}

QLabel* PageText(QWidget* parent, const char* name, const char* caption, const QRect& at, bool latin) {
  auto* l = new QLabel(parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->setFont(PageFont());
  l->setText(latin ? QString::fromUtf8(caption) : BsText(caption));
  l->setGeometry(at);
  // A Persian caption stands against the control it names on its left; a
  // unit or a formula's part against the control on its right.
  AlignText(l, (latin ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return l;
}

QFrame* PagePanel(QWidget* parent, const char* name, const QRect& at) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setGeometry(at);
  p->setFrameShape(QFrame::StyledPanel);
  p->hide();
  return p;
}

void RealKeyPress(QLineEdit* edit, int& key) {
  // A decimal key in a blank edit writes "0/" with the caret after it, and sets key to 0 so the
  // key itself is not typed. In any other edit the key goes on as '/' and never passes
  // KeyRules::Decimal.
  if (key == '.' || key == '/' || key == 0x066B) {
    if (QString::fromStdString(StripBlanks(EditNumberText(edit))).isEmpty()) {
      edit->setText(QStringLiteral("0/"));
      edit->setCursorPosition(2);
      key = 0;
      return;
    }
    key = '/';
    return;
  }
  KeyRules::Decimal(key, edit);
}

void UseIntegerFilter(QLineEdit* edit) {
  new TKeyPressFilter(edit, [edit](int& key) { KeyRules::Whole(key, edit); });
}

void UseSignedFilter(QLineEdit* edit) {
  new TKeyPressFilter(edit, [edit](int& key) { KeyRules::Whole(key, edit, true); });
}

void UseRealFilter(QLineEdit* edit) {
  new TKeyPressFilter(edit, [edit](int& key) { RealKeyPress(edit, key); });
}

QLineEdit* NumberEdit(QWidget* parent, const char* name, const QRect& at, const char* text, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFont(PageFont());
  e->setLayoutDirection(Qt::LeftToRight);
  e->setAlignment(Qt::AlignCenter);
  if (maxLength > 0) e->setMaxLength(maxLength);
  e->setText(QString::fromUtf8(text));
  e->setGeometry(at);
  return e;
}

int RequireWhole(const QLineEdit* edit, int lo, int hi, const char* message) {
  const std::string text = StripBlanks(EditNumberText(edit));
  // Capping the text at nine digits keeps std::stoi within int range. The digit test rejects a
  // sign, so blank, signed or too-long text throws just as an out-of-range value does.
  bool ok = !text.empty() && text.size() <= 9;
  for (const char c : text)
    ok = ok && c >= '0' && c <= '9';
  const int value = ok ? std::stoi(text) : 0;
  if (!ok || value < lo || value > hi)
    throw EPersianInput(fromUnicode(message, TextCode::BsFarsi), edit->objectName().toStdString());
  return value;
}
