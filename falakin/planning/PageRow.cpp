/*
 * Builds a page control whose own tab bar is hidden and replaced by a row of clickable labels over
 * it, one per page. Each label carries its page index as its tag. A press emits Click, LabelClick
 * passes enabled labels to SetPage, and SetPage asks the optional Changing hook before switching.
 * The colouring is driven by QTabWidget::currentChanged, so it follows a page change from any
 * source.
 */
#include "falakin/planning/PageRow.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTabBar>

#include "falakin/reference/ReferenceUi.h"
#include "persian/text/FontMapping.h"

TPageLabel::TPageLabel(QWidget* parent, const char* name, int tag) : QLabel(parent), tag_(tag) {
  setObjectName(QString::fromLatin1(name));
  // The tag is also stored as a dynamic property, readable by the name "Tag".
  setProperty("Tag", tag);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setCursor(Qt::PointingHandCursor);
}

void TPageLabel::mousePressEvent(QMouseEvent* event) {
  // Accepting the press keeps it from reaching the parent widget.
  event->accept();
  emit Click(this);
}

namespace {

// The tabs' bold face at 14 pixels, a pixel smaller at a time for a caption
// that would otherwise run past its label's edges.
QFont LabelFont(const QString& text, int room) {
  QFont f(QStringLiteral("IPT.Traffic"));
  f.setBold(true);
  // The caption shrinks a pixel at a time from 14 until it fits the room. It stops at 9 pixels
  // even if the text is still wider.
  for (int size = 14;; --size) {
    f.setPixelSize(size);
    if (size <= 9 || QFontMetrics(f).horizontalAdvance(text) <= room) return f;
  }
}

}  // namespace

TPageRow::TPageRow(QWidget* parent, const char* name, const QRect& at, const std::vector<TTab>& tabs)
    : QObject(parent) {
  constexpr int LabelHeight = 24;
  pages_ = new QTabWidget(parent);
  pages_->setObjectName(QString::fromLatin1(name));
  pages_->setGeometry(at.x(), at.y() + LabelHeight, at.width(), at.height() - LabelHeight);
  pages_->tabBar()->hide();
  // Sheets are added in tag order, so a page's index equals its Tag. at() throws for a tag outside
  // 0..n-1.
  std::vector<const TTab*> byTag(tabs.size());
  for (const TTab& t : tabs)
    byTag.at(static_cast<std::size_t>(t.Tag)) = &t;
  for (const TTab* t : byTag) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(t->Sheet));
    pages_->addTab(sheet, QString());
  }
  // Right to left as read.
  const int width = at.width() / static_cast<int>(tabs.size());
  int right = at.x() + at.width();
  for (const TTab& t : tabs) {
    auto* label = new TPageLabel(parent, t.Label, t.Tag);
    label->setGeometry(right - width, at.y(), width - 2, LabelHeight - 2);
    // The caption is converted and drawn before it is measured, so the font is sized to the text
    // as it will appear.
    const QString text = Drawn(fromUnicode(t.Caption, TextCode::Ipt), TextCode::Ipt);
    label->setFont(LabelFont(text, label->contentsRect().width() - 4));
    label->setText(text);
    right -= width;
    connect(label, &TPageLabel::Click, this, &TPageRow::LabelClick);
    labels_.push_back(label);
  }
  // Whoever brings a page forward (a label, a check pointing at a control on
  // another page), the red label follows the page shown.
  connect(pages_, &QTabWidget::currentChanged, this, &TPageRow::Colour);
  // Colours the labels once now, because no currentChanged is emitted for the first page.
  Colour();
}

TPageLabel* TPageRow::LabelOfPage(int tag) const {
  for (TPageLabel* l : labels_)
    if (l->Tag() == tag) return l;
  return nullptr;
}

void TPageRow::SetPage(int index) {
  // Reselecting the current page returns before Changing is asked.
  if (index == pages_->currentIndex()) return;
  if (Changing && !Changing(index)) return;
  pages_->setCurrentIndex(index);
}

void TPageRow::LabelClick(TPageLabel* sender) {
  // Without this check, a disabled label would still change the page.
  if (!sender->isEnabled()) return;
  SetPage(sender->Tag());
}

void TPageRow::Colour() {
  for (TPageLabel* l : labels_)
    l->setStyleSheet(l->Tag() == pages_->currentIndex() ? QStringLiteral("color: red;")
                                                        : QStringLiteral("color: blue;"));
}
