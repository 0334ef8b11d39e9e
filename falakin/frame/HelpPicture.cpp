/*
 * Lays out one topic's sections as QTextDocuments at fixed vertical offsets when constructed and
 * paints them in paintEvent. The offsets it keeps are the ones Help.cpp reads through LinksTop to
 * place its cross-reference labels.
 */
#include "falakin/frame/HelpPicture.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include "persian/widgets/TextAlignment.h"

namespace {

// Counts the cross-references drawn on `topic` under `section`, so room can be reserved for them.
int LinksUnder(int topic, int section) {
  int n = 0;
  for (const THelpCrossReference& ref : HelpCrossReferences())
    n += ref.LiesOn == topic && ref.Section == section;
  return n;
}

std::unique_ptr<QTextDocument> Document(const QString& text, const QFont& font, const QTextOption& option) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDefaultFont(font);
  doc->setDefaultTextOption(option);
  doc->setDocumentMargin(0);
  doc->setPlainText(text);
  // The width is 452 - 2 * 18 = 416, so wrapping, and therefore each document's height, is fixed
  // here.
  doc->setTextWidth(THelpPicture::Width - 2 * THelpPicture::Margin);
  return doc;
}

}  // namespace

THelpPicture::THelpPicture(const THelpTopic& topic, int minimumHeight, QWidget* parent) : QWidget(parent) {
  QFont body(QStringLiteral("IPT.Lotus"));
  body.setPixelSize(17);
  QFont heading(QStringLiteral("IPT.Titr"));
  heading.setPixelSize(20);
  QTextOption option(AsSeen(Qt::AlignRight));
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WordWrap);

  int y = 0;
  for (size_t i = 0; i < topic.Sections.size(); ++i) {
    const THelpSection& s = topic.Sections[i];
    // An anchor sets y outright, even below the previous section's bottom. Example: heading 30,
    // body 100 and 2 links give Top 0, BodyTop 44, LinksTop 150 and Bottom 226.
    if (s.Anchor >= 0) y = s.Anchor;
    TBlock block;
    block.Heading = Document(QString::fromUtf8(s.Heading), heading, option);
    block.Body = Document(QString::fromUtf8(s.Body), body, option);
    block.Top = y;
    y += 12 + int(block.Heading->size().height()) + 2;
    block.BodyTop = y;
    y += int(block.Body->size().height()) + 6;
    block.LinksTop = y;
    y += LinksUnder(topic.Number, int(i)) * LinkHeight + 24;
    block.Bottom = y;
    FBlocks.push_back(std::move(block));
  }
  setFixedSize(Width, std::max(y, minimumHeight));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

THelpPicture::~THelpPicture() = default;

void THelpPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const TBlock& b : FBlocks) {
    p.save();
    p.translate(Margin, b.Top + 12);
    b.Heading->drawContents(&p);
    p.restore();
    p.setPen(QPen(QColor(64, 150, 214), 1));
    // The rule sits 1 px above the body, inside the 2 px gap left under the heading.
    const int line = b.BodyTop - 1;
    p.drawLine(Margin, line, width() - Margin, line);
    p.save();
    p.translate(Margin, b.BodyTop);
    b.Body->drawContents(&p);
    p.restore();
  }
}
