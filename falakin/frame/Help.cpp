/*
 * Builds the help window: an index of labels on the right (Panel2 and frames nested in it) and, in
 * the scroll area on the left, one hidden frame per topic holding a THelpPicture and the
 * cross-reference labels placed under its sections. Every child widget uses the window as its
 * event filter, so eventFilter drives the hover style and the clicks. Index entries open a topic
 * at its top; cross-references open it at their stored Position. ShowTopic swaps the visible
 * frame, found by the object name "pnl<n>", refits the scroll content and then scrolls.
 * ShowModeless lends the window to a running modal widget as a child, and eventFilter takes it
 * back when that widget hides.
 */
#include "falakin/frame/Help.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "falakin/frame/HelpPicture.h"
#include "falakin/frame/HelpText.h"
#include "falakin/frame/Pictures.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/Placement.h"
#include "persian/widgets/TextAlignment.h"

TfmHelp* fmHelp = nullptr;

namespace {

const QColor kHeadingColour(18, 62, 110);

// Converts logical UTF-8 into the given glyph code, reorders it for drawing, and wraps the
// resulting bytes with fromStdString, which reads them as UTF-8.
QString Drawn(const char* logical, TextCode code) {
  return QString::fromStdString(DrawnText(fromUnicode(logical, code), code));
}

}  // namespace

// Order matters: BuildTopics reads ScrollBox1's height and parents frames to FContent, BuildIndex
// fills Panel2, and FormCreate finds "lblHelp1" by name, so it must come after BuildIndex.
TfmHelp::TfmHelp(QWidget* parent)
    : QDialog(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmHelp"));
  setWindowTitle(QStringLiteral("FALAKIN Help"));
  setModal(false);
  // The children tile this size exactly: Panel1 is 674 by 16 on top, below it the scroll area
  // takes x 0 to 470 and Panel2 takes 470 to 674, both 424 high (16 + 424 = 440).
  setFixedSize(674, 440);
  setFocusPolicy(Qt::StrongFocus);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 674, 16);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setMouseTracking(true);
  // A mouse move over this strip is neither a link nor a heading, so eventFilter resets the hover
  // style through Panel2MouseMove.
  Panel1->installEventFilter(this);

  // Absolute geometry keeps the index on the right and the topics on the
  // left, as the window was drawn, whatever the layout direction.
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(470, 16, 204, 424);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont indexFont(QStringLiteral("BSFarsiFont"));
  indexFont.setPixelSize(15);
  Panel2->setFont(indexFont);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setGeometry(0, 16, 470, 424);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The content keeps the size UpdateScrollRange fixes on it, so the scroll range follows the
  // topic shown rather than the viewport.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setBackgroundRole(QPalette::Base);
  // The window handles the scrolling keys itself, by its own steps.
  ScrollBox1->setFocusPolicy(Qt::NoFocus);
  ScrollBox1->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  ScrollBox1->viewport()->setMouseTracking(true);
  // Moves over the blank part of the pane also reach eventFilter and clear the hover style.
  ScrollBox1->viewport()->installEventFilter(this);

  FContent = new QWidget();
  FContent->setObjectName(QStringLiteral("ScrollContent"));
  ScrollBox1->setWidget(FContent);

  BuildTopics();
  BuildIndex();
  FormCreate();
  CentreOnScreen(this);
}

// FHotLabel starts as the first index entry, so the first Panel2MouseMove resets that label's
// style and cursor. No topic frame is shown here; each stays hidden until ShowTopic is called.
void TfmHelp::FormCreate() {
  FHotLabel = findChild<QLabel*>(QStringLiteral("lblHelp1"));
  FCurrentTopic = 1;
}

// The label runs from x 8 to 26 px short of the parent's right edge; that strip holds the 10 px
// bullet at right - 22. Example: in Panel3 (186 wide) the label is 152 wide and the bullet sits at
// x 164. The "Tag" property carries the topic and is read by eventFilter and lblHelp1Click. A
// topic above 0 makes a clickable entry. A topic of 0 makes a bold coloured heading, which is kept
// out of FLinks.
QLabel* TfmHelp::IndexLabel(QWidget* parent, const char* name, const char* text, int topic, int y) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setText(Drawn(text, TextCode::BsFarsi));
  AlignText(label, Qt::AlignRight | Qt::AlignVCenter);
  label->setProperty("Tag", topic);
  const int right = parent == Panel2 ? 204 : parent->width();
  label->setGeometry(8, y, right - 8 - 26, 24);
  label->setMouseTracking(true);
  label->installEventFilter(this);
  if (topic > 0) {
    auto* bullet = new QLabel(parent);
    bullet->setObjectName(QStringLiteral("Image") + QString::number(topic));
    bullet->setPixmap(BulletPicture());
    bullet->setGeometry(right - 22, y + 7, 10, 10);
    bullet->setMouseTracking(true);
    bullet->installEventFilter(this);
    // Membership in FLinks is what eventFilter checks to treat a label as a link. The bullet is
    // filtered but not listed, so a move over it clears the hover.
    FLinks.push_back(label);
  } else {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kHeadingColour);
    label->setPalette(pal);
  }
  return label;
}

// Sub-frames are children of Panel2 at x 2 and 200 - indent wide. Panel3 holds four entries at 26
// px steps (y 2 to 80, ending at 104, its height). Panel4 nests Panel5 at y 56 (ending at 110)
// before its own entries at 114 and 140. Every frame tracks the mouse, so leaving a link onto bare
// frame clears its hover.
void TfmHelp::BuildIndex() {
  Panel2->setMouseTracking(true);
  Panel2->installEventFilter(this);
  auto subPanel = [&](const char* name, int y, int height, int indent) {
    auto* panel = new QFrame(Panel2);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(2, y, 200 - indent, height);
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    return panel;
  };

  IndexLabel(Panel2, "lblHelp1", "برنامه فلکین", 1, 14);
  IndexLabel(Panel2, "Label6", "اطلاعات پایه", 0, 50);
  Panel3 = subPanel("Panel3", 76, 104, 14);
  IndexLabel(Panel3, "lblHelp2", "دشت‌ها", 2, 2);
  IndexLabel(Panel3, "lblHelp3", "ایستگاه‌های هواشناسی", 3, 28);
  IndexLabel(Panel3, "lblHelp4", "استان‌ها", 4, 54);
  IndexLabel(Panel3, "lblHelp5", "نام گیاهان", 5, 80);
  IndexLabel(Panel2, "Label7", "محاسبات", 0, 192);
  Panel4 = subPanel("Panel4", 218, 190, 14);
  IndexLabel(Panel4, "lblHelp6", "نیاز آبی گیاه مرجع", 6, 2);
  IndexLabel(Panel4, "Label10", "آبیاری", 0, 30);
  // Built by hand because the lambda always parents to Panel2. Its width of 172 is Panel4's 186
  // less the same indent of 14.
  Panel5 = new QFrame(Panel4);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  Panel5->setGeometry(2, 56, 172, 54);
  Panel5->setMouseTracking(true);
  Panel5->installEventFilter(this);
  IndexLabel(Panel5, "lblHelp7", "نیاز خالص آبیاری", 7, 2);
  IndexLabel(Panel5, "lblHelp8", "برنامه‌ریزی آبیاری", 8, 28);
  IndexLabel(Panel4, "lblHelp9", "نیاز آبی الگوی کشت", 9, 114);
  IndexLabel(Panel4, "lblHelp10", "الگوی بهینه کشت", 10, 140);
}

// Sections with anchor -1 never raise lastAnchor above its start of 0. Example: with a frame width
// of 1 the page is 422, so a last anchor of 1500 gives a picture at least 1922 high, and the
// scroll maximum 1922 - 422 is exactly 1500.
void TfmHelp::BuildTopics() {
  // A topic is at least a page longer than its last anchor, so that every
  // anchor can be scrolled to the top of the pane.
  const int page = ScrollBox1->height() - 2 * ScrollBox1->frameWidth();
  QFont linkFont(QStringLiteral("IPT.Lotus"));
  linkFont.setPixelSize(17);
  linkFont.setBold(true);

  for (const THelpTopic& topic : HelpTopics()) {
    int lastAnchor = 0;
    for (const THelpSection& s : topic.Sections)
      lastAnchor = std::max(lastAnchor, s.Anchor);
    auto* panel = new QFrame(FContent);
    panel->setObjectName(QStringLiteral("pnl") + QString::number(topic.Number));
    auto* picture = new THelpPicture(topic, lastAnchor + page, panel);
    picture->setObjectName(QStringLiteral("Image") + QString::number(100 + topic.Number));
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    // The frame takes the picture's size, which is what UpdateScrollRange later reads from the
    // frame.
    panel->setFixedSize(picture->size());
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    panel->hide();

    // Counts links already placed under each section, so the k-th link (from 0) goes k * 26 below
    // that section's LinksTop, inside the room THelpPicture reserved. ref.Section indexes both
    // this vector and the picture's blocks, so it must be a section of the topic the link lies on.
    std::vector<int> placed(topic.Sections.size(), 0);
    for (const THelpCrossReference& ref : HelpCrossReferences()) {
      if (ref.LiesOn != topic.Number) continue;
      auto* label = new QLabel(panel);
      label->setObjectName(QString::fromLatin1(ref.Name));
      label->setFont(linkFont);
      label->setText(QString::fromUtf8("◄ ") + Drawn(ref.Caption, TextCode::Ipt));
      AlignText(label, Qt::AlignRight | Qt::AlignVCenter);
      label->adjustSize();
      const int y = picture->LinksTop(ref.Section) + placed[ref.Section]++ * THelpPicture::LinkHeight;
      // x = 452 - 18 - width puts the label's right edge on the picture's right margin. A height
      // of 24 leaves 2 px between stacked links.
      label->setGeometry(THelpPicture::Width - THelpPicture::Margin - label->width(), y, label->width(),
                         THelpPicture::LinkHeight - 2);
      label->setProperty("Topic", ref.Topic);
      // Having a "Position" property is how eventFilter tells a cross-reference from an index
      // entry.
      label->setProperty("Position", ref.Position);
      label->setMouseTracking(true);
      label->installEventFilter(this);
      FLinks.push_back(label);
    }
  }
}

// If no frame matches the current topic, the content shrinks to 452 by 0 and the range becomes 0
// to 0. Example: a 1922 px frame and a 422 px page give a range of 0 to 1500, a page step of 422
// and a single step of 20.
void TfmHelp::UpdateScrollRange() {
  QWidget* shown = FContent->findChild<QWidget*>(QStringLiteral("pnl") + QString::number(FCurrentTopic));
  const QSize size = shown ? shown->size() : QSize(THelpPicture::Width, 0);
  FContent->setFixedSize(size);
  // The pane's own range follows once it is laid out; set it now so that a
  // position given before the window is shown is kept.
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  const int page = ScrollBox1->height() - 2 * ScrollBox1->frameWidth();
  bar->setRange(0, std::max(0, size.height() - page));
  bar->setPageStep(page);
  bar->setSingleStep(20);
}

void TfmHelp::ShowTopic(int n, int position) {
  // The old frame is looked up through FCurrentTopic, so this must run before FCurrentTopic is
  // updated.
  if (QWidget* old = FContent->findChild<QWidget*>(QStringLiteral("pnl") + QString::number(FCurrentTopic))) old->hide();
  if (QWidget* shown = FContent->findChild<QWidget*>(QStringLiteral("pnl") + QString::number(n))) {
    shown->move(0, 0);
    shown->show();
  }
  FCurrentTopic = n;
  // The range must be set before the value: QScrollBar clamps setValue to its current range, so
  // scrolling first would be cut by the previous topic's range.
  UpdateScrollRange();
  ScrollBox1->verticalScrollBar()->setValue(position);
}

// A modal window passed in as this would make the window its own parent, so it counts as none.
// setParent is given windowFlags() so the window keeps its top-level flags; reparenting hides it,
// which is why show() follows. The filter on the host lets eventFilter catch its Hide.
void TfmHelp::ShowModeless() {
  // A modal window blocks every window but its own children, so help joins
  // the modal window that is running; it leaves it again when that closes.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == this) modal = nullptr;
  if (modal != FModalHost) {
    if (FModalHost) FModalHost->removeEventFilter(this);
    setParent(modal, windowFlags());
    FModalHost = modal;
    if (modal) modal->installEventFilter(this);
  }
  show();
  raise();
  activateWindow();
}

void TfmHelp::lblHelp1Click(QLabel* label) { ShowTopic(label->property("Tag").toInt(), 0); }

void TfmHelp::CrossReferenceClick(QLabel* label) {
  ShowTopic(label->property("Topic").toInt(), label->property("Position").toInt());
}

namespace {
void SetHover(QLabel* label, bool hot) {
  QFont font = label->font();
  font.setItalic(hot);
  font.setUnderline(hot);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, hot ? QColor(Qt::blue) : QColor(Qt::black));
  label->setPalette(pal);
}
}  // namespace

// Only the style of the previous hot label is reset; its cursor stays set until Panel2MouseMove
// unsets it.
void TfmHelp::lblHelp1MouseMove(QLabel* label) {
  if (FHotLabel) SetHover(FHotLabel, false);
  SetHover(label, true);
  label->setCursor(Qt::PointingHandCursor);
  FHotLabel = label;
}

// FHotLabel is not cleared, so repeated calls reapply the normal style to the same label.
void TfmHelp::Panel2MouseMove() {
  if (FHotLabel) {
    SetHover(FHotLabel, false);
    FHotLabel->unsetCursor();
  }
}

// 20 matches the bar's single step. 350 is a fixed page step, independent of the bar's pageStep.
// setValue clamps, so steps past either end stop at 0 or the maximum.
void TfmHelp::FormKeyDown(int key) {
  int step = 0;
  switch (key) {
    case Qt::Key_Down: step = 20; break;
    case Qt::Key_Up: step = -20; break;
    case Qt::Key_PageDown: step = 350; break;
    case Qt::Key_PageUp: step = -350; break;
    default: return;
  }
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  bar->setValue(bar->value() + step);
}

void TfmHelp::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
      FormKeyDown(event->key());
      event->accept();
      return;
    // QDialog's own handling of Escape calls reject(), which would close the window.
    case Qt::Key_Escape:
      // The window has no cancel button: Escape leaves it open, as every
      // key but the scrolling ones does.
      event->accept();
      return;
    default: QDialog::keyPressEvent(event);
  }
}

// Returning false lets the host go on with its own Hide. Reparenting to nullptr hides this window,
// so it is shown again only if it was visible before.
bool TfmHelp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FModalHost && event->type() == QEvent::Hide) {
    // The modal window is done (and may be freed): stand on our own again.
    const bool visible = isVisible();
    FModalHost->removeEventFilter(this);
    FModalHost = nullptr;
    setParent(nullptr, windowFlags());
    if (visible) show();
    return false;
  }
  auto* label = qobject_cast<QLabel*>(watched);
  // Index entries and cross-references are in FLinks; headings, bullets and frames are not.
  const bool isLink = label && std::find(FLinks.begin(), FLinks.end(), label) != FLinks.end();
  if (event->type() == QEvent::MouseMove) {
    if (isLink) {
      lblHelp1MouseMove(label);
      // Taken here, or the panel under the label would see the move
      // too and clear the hover style at once.
      return true;
    }
    // An index heading leaves the hover style where it is; taken here
    // so that the panel under it does not clear it either.
    if (label && label->property("Tag").isValid() && label->property("Tag").toInt() == 0) return true;
    // Any other watched widget (a frame, the viewport, a bullet, a picture) resets the hover
    // style.
    Panel2MouseMove();
  } else if (event->type() == QEvent::MouseButtonRelease && isLink &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A cross-reference carries Position; an index entry carries only Tag.
    if (label->property("Position").isValid())
      CrossReferenceClick(label);
    else
      lblHelp1Click(label);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
