#include "falakin/reference/ReferenceUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

#include "falakin/frame/Help.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/reference/AppendGuard.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/TextAlignment.h"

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

namespace {
// A heading line in Persian letters or digits; others (symbols and units
// such as "°C" or "dS/m") are drawn as they are. The Arabic block's UTF-8
// lead bytes are 0xD8 to 0xDB.
bool IsPersianLine(const char* utf8) {
  for (const char* c = utf8; *c; ++c) {
    const auto b = static_cast<unsigned char>(*c);
    if (b >= 0xD8 && b <= 0xDB) return true;
  }
  return false;
}

// A line too wide for its column is drawn condensed, whole and as tall as
// the others, rather than cut off at both ends. A pixel stays free on either
// side, the right one under the column line.
QFont FittedFont(QFont font, const QString& line, int columnWidth) {
  const int room = columnWidth - 2;
  const int advance = QFontMetrics(font).horizontalAdvance(line);
  if (advance <= room) return font;
  int stretch = 100 * room / advance;
  font.setStretch(stretch);
  while (stretch > 50 && QFontMetrics(font).horizontalAdvance(line) > room)
    font.setStretch(--stretch);
  return font;
}
}  // namespace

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
  const int lineHeight = pixelSize_ + 5;
  for (const TColumnHeading& c : columns_) {
    p.setPen(Qt::yellow);
    int y = (height() - lineHeight * static_cast<int>(c.lines.size())) / 2;
    for (const char* line : c.lines) {
      const QString text =
          IsPersianLine(line) ? Drawn(fromUnicode(line, TextCode::Ipt), TextCode::Ipt) : QString::fromUtf8(line);
      p.setFont(FittedFont(f, text, c.width));
      // A unit such as "°C" reads left to right; the painter would otherwise
      // lay it out in the program's right-to-left direction, degree sign last.
      p.drawText(QRect(c.left, y, c.width, lineHeight), Qt::AlignCenter | Qt::TextForceLeftToRight, text);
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

bool SaveAllOrNothing(const std::function<void()>& save, const char* whenFull) {
  try {
    save();
    return true;
  } catch (const ERestoreError&) {
    throw;
  } catch (const ETableFull&) {
    ShowMessage(whenFull ? whenFull : "ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد");
    return false;
  } catch (const EFolderBusy&) {
    // Nothing is wrong with the data: the same save may be tried again.
    ShowMessage((std::string("ذخیره انجام نشد زیرا ") + FolderBusyMessage).c_str());
    return false;
  } catch (const ETableReplaced&) {
    ShowMessage((std::string("ذخیره انجام نشد زیرا ") + TableReplacedMessage).c_str());
    return false;
  } catch (const std::exception&) {
    ShowMessage("ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد");
    return false;
  }
}

QLabel* Caption(QWidget* parent, const char* name, const char* utf8, const QRect& at) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  SetReportCaption(label, utf8);
  label->setGeometry(at);
  AlignText(label, Qt::AlignLeft | Qt::AlignVCenter);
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

void ShowHelpTopic(int topic) {
  if (!fmHelp) return;
  fmHelp->ShowTopic(topic, 0);
  fmHelp->ShowModeless();
}
