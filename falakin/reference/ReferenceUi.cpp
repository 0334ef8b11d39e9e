#include "falakin/reference/ReferenceUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "falakin/frame/Help.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/reference/AppendGuard.h"
#include "persian/text/FontMapping.h"

QString Drawn(const std::string& bytes, TextCode code) { return QString::fromStdString(DrawnText(bytes, code)); }

void SetReportCaption(QAbstractButton* button, const char* utf8) {
  QFont f(QStringLiteral("IPT.Traffic"));
  f.setPixelSize(16);
  f.setBold(true);
  button->setFont(f);
  button->setText(Drawn(fromUnicode(utf8, TextCode::Ipt), TextCode::Ipt));
}

void SetReportCaption(QLabel* label, const char* utf8, const char* family) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(15);
  label->setFont(f);
  label->setText(Drawn(fromUnicode(utf8, TextCode::Ipt), TextCode::Ipt));
}

TColumnHeadings::TColumnHeadings(QWidget* parent, const char* objectName, std::vector<TColumnHeading> columns,
                                 int pixelSize, bool separators)
    : QWidget(parent), columns_(std::move(columns)), pixelSize_(pixelSize), separators_(separators) {
  setObjectName(QString::fromLatin1(objectName));
  // The columns are laid out by their pixel positions, not mirrored.
  setLayoutDirection(Qt::LeftToRight);
}

void TColumnHeadings::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 128));
  QFont f(QStringLiteral("IPT.Traffic"));
  f.setPixelSize(pixelSize_);
  p.setFont(f);
  const int lineHeight = pixelSize_ + 5;
  for (const TColumnHeading& c : columns_) {
    p.setPen(Qt::yellow);
    int y = (height() - lineHeight * static_cast<int>(c.lines.size())) / 2;
    for (const char* line : c.lines) {
      const bool latin = static_cast<unsigned char>(line[0]) < 0x80;
      p.drawText(QRect(c.left, y, c.width, lineHeight), Qt::AlignCenter,
                 latin ? QString::fromLatin1(line) : Drawn(fromUnicode(line, TextCode::Ipt), TextCode::Ipt));
      y += lineHeight;
    }
    if (separators_) {
      p.setPen(QColor(90, 90, 160));
      p.drawLine(c.left + c.width - 1, 0, c.left + c.width - 1, height());
    }
  }
}

std::vector<TColumnHeading> GridColumnHeadings(const int* widths, const std::vector<const char*>* lines, int count) {
  std::vector<TColumnHeading> columns;
  int x = 1;
  for (int c = 0; c < count; ++c) {
    columns.push_back({x, widths[c] + 1, lines[c]});
    x += widths[c] + 1;
  }
  return columns;
}

void ShowMessage(const char* utf8) { ShowPersianMessage(fromUnicode(utf8, TextCode::BsFarsi)); }

bool SaveAllOrNothing(const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const ERestoreError&) {
    throw;
  } catch (const std::exception&) {
    ShowMessage("ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد");
    return false;
  }
}

void PostNextControl(QWidget* from) {
  QPointer<QWidget> control(from);
  QTimer::singleShot(0, from, [control] {
    if (!control) return;
    QWidget* next = control->nextInFocusChain();
    while (next && next != control &&
           !(next->isVisibleTo(control->window()) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
             next->window() == control->window()))
      next = next->nextInFocusChain();
    if (next && next != control) next->setFocus(Qt::TabFocusReason);
  });
}

TKeyPressFilter::TKeyPressFilter(QWidget* control, THandler handler) : QObject(control), handler_(std::move(handler)) {
  control->installEventFilter(this);
}

void TKeyPressFilter::Watch(QWidget* control) { control->installEventFilter(this); }

bool TKeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  // Ctrl+A, Ctrl+C and the like are commands of the control, not typed
  // characters; a paste bypasses the key rules as it always has.
  if (e->modifiers() & Qt::ControlModifier) return false;
  int key = 0;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = 13; break;
    case Qt::Key_Escape: key = 27; break;
    case Qt::Key_Backspace: key = 8; break;
    default: {
      const QString text = e->text();
      if (text.isEmpty()) return false;
      key = static_cast<int>(text.toUcs4().value(0));
    }
  }
  const int typed = key;
  handler_(key);
  if (key == typed) return false;
  if (key != 0) {
    // A changed character ("." typed as "/") goes in as if typed.
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      edit->insert(QString(QChar(key)));
    } else if (auto* widget = qobject_cast<QWidget*>(watched)) {
      QKeyEvent changed(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(key)));
      QCoreApplication::sendEvent(widget, &changed);
    }
  }
  return true;
}

namespace KeyRules {

void Whole(int& key, QWidget* control, bool allowMinus) {
  if (key == 27) return;  // the window's cancel key, never a character of the edit
  if (key == 13) {
    key = 0;
    PostNextControl(control);
    return;
  }
  if (key == 8 || (key >= '0' && key <= '9') || (allowMinus && key == '-')) return;
  key = 0;
}

void Decimal(int& key, QWidget* control, bool allowMinus) {
  if (key == '.' || key == '/') {
    key = '/';
    return;
  }
  Whole(key, control, allowMinus);
}

void EnterNext(int& key, QWidget* control) {
  if (key == 13) {
    key = 0;
    PostNextControl(control);
  }
}

}  // namespace KeyRules

QLabel* Caption(QWidget* parent, const char* name, const char* utf8, const QRect& at) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  SetReportCaption(label, utf8);
  label->setGeometry(at);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QFont FormFont() {
  QFont f(QStringLiteral("BSFarsiFont"));
  f.setPixelSize(11);
  return f;
}

QFont IranSystemFont() {
  QFont f(QStringLiteral("Iran System"));
  f.setPixelSize(14);
  return f;
}

std::string Latin(const QString& s) { return s.toLatin1().toStdString(); }

std::string KeyAt(const QListWidget* keys, int index) { return Latin(keys->item(index)->text()); }

int InsertKey(QListWidget* keys, const std::string& key) {
  int lo = 0, hi = keys->count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (KeyAt(keys, mid) < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  keys->insertItem(lo, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
  return lo;
}

QListWidget* NewKeyList(QWidget* parent, const char* objectName) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(objectName));
  list->setVisible(false);
  list->setFocusPolicy(Qt::NoFocus);
  return list;
}

void ShowHelpTopic(int topic) {
  if (!fmHelp) return;
  fmHelp->ShowTopic(topic, 0);
  fmHelp->ShowModeless();
}
