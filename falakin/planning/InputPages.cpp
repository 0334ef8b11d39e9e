#include "falakin/planning/InputPages.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "falakin/planning/ComputationGuard.h"
#include "falakin/planning/NameTables.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/FontCode.h"
#include "persian/widgets/KeyList.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"

namespace {

// Design colour of the option edits and the row numbers.
constexpr unsigned OptionEditColour = 15269887;
constexpr int RowStep = 27;
// Design places of the "+" buttons and the spacers under them.
constexpr int AddTimeTop = 67;
constexpr int TimeSpacerTop = 93;
constexpr int AddDepthTop = 64;
constexpr int DepthSpacerTop = 90;

QFont PageFont() {
  QFont f(QStringLiteral("BSFarsiFont"));
  f.setPixelSize(13);
  return f;
}

QString BsText(const char* utf8) { return Drawn(fromUnicode(utf8, TextCode::BsFarsi), TextCode::BsFarsi); }

// The text of a numeric edit as the number routines read it: Persian
// digits and the Persian decimal sign become the program's own.
std::string NumberText(const QLineEdit* edit) {
  std::string out;
  for (const QChar c : edit->text()) {
    const char16_t u = c.unicode();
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

QRadioButton* Radio(QWidget* parent, const char* name, int tag, const char* caption, const QRect& at) {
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

QLabel* Text(QWidget* parent, const char* name, const char* caption, const QRect& at, bool latin = false) {
  auto* l = new QLabel(parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->setFont(PageFont());
  l->setText(latin ? QString::fromUtf8(caption) : BsText(caption));
  l->setGeometry(at);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

QFrame* Panel(QWidget* parent, const char* name, const QRect& at) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setGeometry(at);
  p->setFrameShape(QFrame::StyledPanel);
  p->hide();
  return p;
}

QLineEdit* OptionEdit(QWidget* parent, const char* name, const QRect& at, const char* text = "", int maxLength = 0) {
  QLineEdit* e = NumberEdit(parent, name, at, text, maxLength);
  e->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(ColorFromTColor(OptionEditColour).name()));
  UseIntegerFilter(e);
  return e;
}

// A scroll box whose content grows downwards with the rows added to it.
QScrollArea* ScrollBox(QWidget* parent, const char* name, const QRect& at) {
  auto* box = new QScrollArea(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(at);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setWidgetResizable(false);
  auto* content = new QWidget;
  content->setLayoutDirection(Qt::LeftToRight);
  content->resize(at.width() - 20, at.height());
  box->setWidget(content);
  box->hide();
  return box;
}

void FitContent(QScrollArea* box, int bottom) {
  QWidget* content = box->widget();
  content->resize(content->width(), std::max(box->viewport()->height(), bottom + 8));
}

}  // namespace

void RealKeyPress(QLineEdit* edit, int& key) {
  if (key == '.' || key == '/' || key == 0x066B) {
    if (QString::fromStdString(StripBlanks(NumberText(edit))).isEmpty()) {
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

// ---------------------------------------------------------------------------

TPageLabel::TPageLabel(QWidget* parent, const char* name, int tag) : QLabel(parent), tag_(tag) {
  setObjectName(QString::fromLatin1(name));
  setProperty("Tag", tag);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setCursor(Qt::PointingHandCursor);
}

void TPageLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit Click(this);
}

namespace {

// The tabs' bold face at 14 pixels, a pixel smaller at a time for a caption
// that would otherwise run past its label's edges.
QFont LabelFont(const QString& text, int room) {
  QFont f(QStringLiteral("IPT.Traffic"));
  f.setBold(true);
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
  Colour();
}

TPageLabel* TPageRow::LabelOfPage(int tag) const {
  for (TPageLabel* l : labels_)
    if (l->Tag() == tag) return l;
  return nullptr;
}

void TPageRow::SetPage(int index) {
  if (index == pages_->currentIndex()) return;
  if (Changing && !Changing(index)) return;
  pages_->setCurrentIndex(index);
}

void TPageRow::LabelClick(TPageLabel* sender) {
  if (!sender->isEnabled()) return;
  SetPage(sender->Tag());
}

void TPageRow::Colour() {
  for (TPageLabel* l : labels_)
    l->setStyleSheet(l->Tag() == pages_->currentIndex() ? QStringLiteral("color: red;")
                                                        : QStringLiteral("color: blue;"));
}

// ---------------------------------------------------------------------------

TEtMethodChoice::TEtMethodChoice(QWidget* page, QPoint at, int panMaxLength) : QObject(page) {
  const int x = at.x(), y = at.y();
  rbtnPenman = Radio(page, "rbtnPenman", 0, "پنمن مانتیث فائو", QRect(x + 150, y, 200, 24));
  rbtnHargerivs = Radio(page, "rbtnHargerivs", 1, "هارگریوز سامانی", QRect(x + 150, y + 28, 200, 24));
  rbtnJensenHeis = Radio(page, "rbtnJensenHeis", 2, "جنسن هیز", QRect(x + 150, y + 56, 200, 24));
  rbtnTashtak = Radio(page, "rbtnTashtak", 3, "تشت تبخیر", QRect(x + 150, y + 84, 200, 24));
  // The method and the period share a page yet are chosen apart.
  auto* methods = new QButtonGroup(this);
  for (QRadioButton* r : {rbtnPenman, rbtnHargerivs, rbtnJensenHeis, rbtnTashtak})
    methods->addButton(r);
  rbtnPenman->setChecked(true);
  edtTashtak = NumberEdit(page, "edtTashtak", QRect(x + 90, y + 84, 50, 22), "0/66", panMaxLength);
  edtTashtak->hide();
  for (QRadioButton* r : {rbtnPenman, rbtnHargerivs, rbtnJensenHeis})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtnPenmanClick();
    });
  connect(rbtnTashtak, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnTashtakClick();
  });
  EtMethodName = EtMethodNames()[0];
}

void TEtMethodChoice::rbtnPenmanClick() {
  QRadioButton* checked = rbtnPenman->isChecked()       ? rbtnPenman
                          : rbtnHargerivs->isChecked()  ? rbtnHargerivs
                          : rbtnJensenHeis->isChecked() ? rbtnJensenHeis
                                                        : rbtnPenman;
  EtMethod = checked->property("Tag").toInt();
  EtMethodName = EtMethodNames()[static_cast<std::size_t>(EtMethod)];
  edtTashtak->hide();
}

void TEtMethodChoice::rbtnTashtakClick() {
  EtMethod = 3;
  EtMethodName = EtMethodNames()[3];
  edtTashtak->show();
}

void TEtMethodChoice::Reset() {
  rbtnPenman->setChecked(true);
  rbtnPenmanClick();
}

// ---------------------------------------------------------------------------

TPeriodChoice::TPeriodChoice(QWidget* page, QPoint at) : QObject(page) {
  const int x = at.x(), y = at.y();
  RadioButton3 = Radio(page, "RadioButton3", 0, "ماهانه", QRect(x, y, 110, 24));
  RadioButton4 = Radio(page, "RadioButton4", 1, "دهه‌ای", QRect(x, y + 28, 110, 24));
  RadioButton5 = Radio(page, "RadioButton5", 2, "روزانه", QRect(x, y + 56, 110, 24));
  auto* periods = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
    periods->addButton(r);
  RadioButton3->setChecked(true);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RadioButton3Click();
    });
}

void TPeriodChoice::RadioButton3Click() {
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
    if (r->isChecked()) PeriodKind = r->property("Tag").toInt();
}

// ---------------------------------------------------------------------------

TRainPage::TRainPage(QWidget* page, QPoint at) : QObject(page) {
  const int x = at.x(), y = at.y();
  rbtnPercentOfPRC = Radio(page, "rbtnPercentOfPRC", 0, "درصدی از بارندگی", QRect(x + 300, y, 180, 24));
  rbtnFaoo = Radio(page, "rbtnFaoo", 0, "روش فائو", QRect(x + 300, y + 28, 180, 24));
  rbtnExp = Radio(page, "rbtnExp", 0, "روش تجربی", QRect(x + 300, y + 56, 180, 24));
  rbtnUsbr = Radio(page, "rbtnUsbr", 0, "روش حفاظت خاک آمریکا", QRect(x + 300, y + 84, 180, 24));
  rbtnBiBaran = Radio(page, "rbtnBiBaran", 0, "بدون باران مؤثر", QRect(x + 300, y + 112, 180, 24));
  rbtnPercentOfPRC->setChecked(true);

  const QRect panel(x, y, 290, 150);
  pnlPercentOfPRC = Panel(page, "pnlPercentOfPRC", panel);
  // A formula reads left to right, as on the experimental method's panel.
  Text(pnlPercentOfPRC, nullptr, "Peff =", QRect(70, 60, 50, 22), true)
      ->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  edtPercent = NumberEdit(pnlPercentOfPRC, "edtPercent", QRect(124, 60, 50, 22), "0/75");
  Text(pnlPercentOfPRC, nullptr, " * P", QRect(178, 60, 40, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pnlPercentOfPRC->show();

  pnlFaoo = Panel(page, "pnlFaoo", panel);
  auto* fao = Text(pnlFaoo, nullptr, "Peff = 0.6 P - 10   (P <= 70 mm)\nPeff = 0.8 P - 24   (P > 70 mm)",
                   QRect(10, 40, 270, 60), true);
  fao->setAlignment(Qt::AlignCenter);

  pnlExp = Panel(page, "pnlExp", panel);
  auto line = [this](int top, const char* peff, QLineEdit*& a, const char* nameA, const char* mid, QLineEdit*& b,
                     const char* nameB) {
    Text(pnlExp, nullptr, peff, QRect(8, top, 48, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    a = NumberEdit(pnlExp, nameA, QRect(58, top, 44, 22));
    Text(pnlExp, nullptr, mid, QRect(104, top, 60, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b = NumberEdit(pnlExp, nameB, QRect(166, top, 44, 22));
  };
  line(10, "Peff =", Edit1, "Edit1", "  * P -  ", Edit2, "Edit2");
  Text(pnlExp, nullptr, "for P <=", QRect(8, 38, 60, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Edit3 = NumberEdit(pnlExp, "Edit3", QRect(70, 38, 44, 22));
  Text(pnlExp, nullptr, "mm", QRect(118, 38, 30, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  line(80, "Peff =", Edit4, "Edit4", "  * P -  ", Edit5, "Edit5");
  Text(pnlExp, nullptr, "for P >", QRect(8, 108, 60, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Edit6 = NumberEdit(pnlExp, "Edit6", QRect(70, 108, 44, 22));
  Text(pnlExp, nullptr, "mm", QRect(118, 108, 30, 22), true)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Edit6->setReadOnly(true);
  Edit6->setFocusPolicy(Qt::NoFocus);
  connect(Edit3, &QLineEdit::textChanged, Edit6, &QLineEdit::setText);
  for (QLineEdit* e : {edtPercent, Edit1, Edit2, Edit3, Edit4, Edit5})
    UseRealFilter(e);

  pnlUsbr = Panel(page, "pnlUsbr", panel);
  Text(pnlUsbr, nullptr, "Peff =p*(125 -0/2* p) /125\nfor p <= 250  mm\n\nPeff = 125 + ./1 * p\nfor p  > 250  mm",
       QRect(10, 10, 270, 130), true)
      ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  pnlBiBaran = Panel(page, "pnlBiBaran", panel);
  Text(pnlBiBaran, nullptr, "باران مؤثر در نظر گرفته نمی‌شود", QRect(10, 50, 270, 40))
      ->setAlignment(Qt::AlignCenter);

  CurrentRainPanel = pnlPercentOfPRC;
  connect(rbtnPercentOfPRC, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnPercentOfPRCClick();
  });
  connect(rbtnFaoo, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnFaooClick();
  });
  connect(rbtnExp, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnExpClick();
  });
  connect(rbtnUsbr, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnUsbrClick();
  });
  connect(rbtnBiBaran, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnBiBaranClick();
  });
}

void TRainPage::ShowPanel(QFrame* panel) {
  if (CurrentRainPanel) CurrentRainPanel->hide();
  CurrentRainPanel = panel;
  CurrentRainPanel->show();
}

void TRainPage::rbtnPercentOfPRCClick() { ShowPanel(pnlPercentOfPRC); }
void TRainPage::rbtnFaooClick() { ShowPanel(pnlFaoo); }
void TRainPage::rbtnExpClick() { ShowPanel(pnlExp); }
void TRainPage::rbtnUsbrClick() { ShowPanel(pnlUsbr); }
void TRainPage::rbtnBiBaranClick() { ShowPanel(pnlBiBaran); }

void TRainPage::ShowCheckedRulePanel() {
  for (QFrame* p : {pnlPercentOfPRC, pnlFaoo, pnlExp, pnlUsbr, pnlBiBaran})
    p->hide();
  QFrame* panel = rbtnFaoo->isChecked()      ? pnlFaoo
                  : rbtnExp->isChecked()     ? pnlExp
                  : rbtnUsbr->isChecked()    ? pnlUsbr
                  : rbtnBiBaran->isChecked() ? pnlBiBaran
                                             : pnlPercentOfPRC;
  if (panel == pnlPercentOfPRC) rbtnPercentOfPRC->setChecked(true);
  CurrentRainPanel = panel;
  panel->show();
}

TEffectiveRainOptions TRainPage::Options() const {
  TEffectiveRainOptions o;
  o.Rule = rbtnPercentOfPRC->isChecked() ? TRainRule::PercentOfPrc
           : rbtnFaoo->isChecked()       ? TRainRule::Fao
           : rbtnExp->isChecked()        ? TRainRule::Exp
           : rbtnUsbr->isChecked()       ? TRainRule::Usbr
                                         : TRainRule::None;
  o.Percent = NumberText(edtPercent);
  const QLineEdit* edits[5] = {Edit1, Edit2, Edit3, Edit4, Edit5};
  for (std::size_t i = 0; i < 5; ++i)
    o.Edits[i] = NumberText(edits[i]);
  return o;
}

// ---------------------------------------------------------------------------

TSoilPanel::TSoilPanel(QWidget* page, QPoint at) : QObject(page) {
  const int x = at.x(), y = at.y();
  auto row = [&](QLineEdit*& e, const char* name, const char* caption, const char* unit, int col, int r,
                 const char* text) {
    const int left = x + (col == 0 ? 250 : 0);
    Text(page, nullptr, caption, QRect(left + 90, y + r * 28, 150, 22));
    e = NumberEdit(page, name, QRect(left + 30, y + r * 28, 56, 22), text);
    Text(page, nullptr, unit, QRect(left - 20, y + r * 28, 46, 22), true);
  };
  row(edtZRotobat, "edtZRotobat", "رطوبت ظرفیت زراعی", "cm3/cm3", 0, 0, "");
  row(edtPRotobat, "edtPRotobat", "رطوبت نقطه پژمردگی", "cm3/cm3", 0, 1, "");
  row(edtKhRotobat, "edtKhRotobat", "رطوبت اولیه خاک", "cm3/cm3", 0, 2, "");
  row(edtKeyfiat, "edtKeyfiat", "شوری آب آبیاری", "EC", 1, 0, "0/5");
  row(edtAbshoe, "edtAbshoe", "درصد آبشویی", "%", 1, 1, "5");
  for (QLineEdit* e : {edtZRotobat, edtPRotobat, edtKhRotobat, edtKeyfiat})
    UseRealFilter(e);
  UseIntegerFilter(edtAbshoe);
}

TSoilConstants TSoilPanel::Soil() const {
  TSoilConstants s;
  s.FieldCapacity = PersianTextToFloat(NumberText(edtZRotobat));
  s.WiltingPoint = PersianTextToFloat(NumberText(edtPRotobat));
  s.K = PersianTextToFloat(NumberText(edtKhRotobat));
  return s;
}

// ---------------------------------------------------------------------------

TIrrigationOptionPages::TIrrigationOptionPages(QWidget* page, const QRect& at) : QObject(page), parentPage_(page) {
  PageControl2 = new TPageRow(page, "PageControl2", at,
                              {{"tbstAbiariType", "StaticText11", 2, "روش آبیاری"},
                               {"tbstAbiariTime", "StaticText13", 1, "زمان آبیاری"},
                               {"tbstAbiariValue", "StaticText12", 0, "عمق آبیاری"}});
  tbstAbiariValue = PageControl2->Sheet(0);
  tbstAbiariTime = PageControl2->Sheet(1);
  tbstAbiariType = PageControl2->Sheet(2);
  StaticText12 = PageControl2->LabelOfPage(0);
  StaticText13 = PageControl2->LabelOfPage(1);
  StaticText11 = PageControl2->LabelOfPage(2);
  for (TPageLabel* l : {StaticText12, StaticText13, StaticText11}) {
    disconnect(l, &TPageLabel::Click, PageControl2, &TPageRow::LabelClick);
    connect(l, &TPageLabel::Click, this, &TIrrigationOptionPages::StaticText12Click);
  }
  PageControl2->Changing = [this](int index) { return PageControl2Changing(index); };

  const int w = at.width() - 8;
  const QRect panel(4, 32, w - 4, 112);

  // Timing page.
  cmbIrrTime = new TPComboBox(tbstAbiariTime);
  cmbIrrTime->setObjectName(QStringLiteral("cmbIrrTime"));
  cmbIrrTime->setGeometry(w - 230, 4, 230, 24);
  for (const char* item : {"فاصله ثابت", "فاصله در هر مرحله رشد", "روزهای معین", "در درصد تخلیه رطوبت"})
    cmbIrrTime->AddItem(fromUnicode(item, TextCode::BsFarsi));
  connect(cmbIrrTime, &TPComboBox::Change, this, &TIrrigationOptionPages::cmbIrrTimeChange);

  TimePanel0 = Panel(tbstAbiariTime, "TimePanel0", panel);
  Text(TimePanel0, nullptr, "فاصله آبیاری (روز)", QRect(panel.width() - 170, 40, 160, 22));
  edtFixedTime = OptionEdit(TimePanel0, "edtFixedTime", QRect(panel.width() - 220, 40, 44, 22));

  TimePanel1 = Panel(tbstAbiariTime, "TimePanel1", panel);
  const char* stageCaptions[4] = {"مرحله اول", "مرحله دوم", "مرحله سوم", "مرحله چهارم"};
  for (int i = 0; i < 4; ++i) {
    const int left = panel.width() - (i + 1) * (panel.width() / 4);
    Text(TimePanel1, nullptr, stageCaptions[i], QRect(left, 24, panel.width() / 4 - 6, 22))
        ->setAlignment(Qt::AlignCenter);
    const std::string name = "edtTimeRoshd" + std::to_string(i + 1);
    edtTimeRoshd[i] = OptionEdit(TimePanel1, name.c_str(), QRect(left + 20, 52, 44, 22), "", 3);
  }

  TimePanel2 = ScrollBox(tbstAbiariTime, "TimePanel2", panel);
  {
    QWidget* c = TimePanel2->widget();
    Text(c, nullptr, "روزهای آبیاری از کاشت", QRect(12, 8, 180, 22));
    stNo = new QLabel(QStringLiteral("1"), c);
    stNo->setObjectName(QStringLiteral("stNo"));
    stNo->setGeometry(136, 40, 49, 20);
    stNo->setAlignment(Qt::AlignCenter);
    stNo->setStyleSheet(
        QStringLiteral("background-color: %1; color: red;").arg(ColorFromTColor(OptionEditColour).name()));
    Label1 = Text(c, "Label1", "روز", QRect(12, 43, 40, 16));
    edtTime0 = OptionEdit(c, "edtTime0", QRect(56, 39, 33, 22));
    auto* add = new QToolButton(c);
    add->setObjectName(QStringLiteral("spdbtnAddTimeOption"));
    add->setText(QStringLiteral("+"));
    add->setGeometry(200, AddTimeTop, 24, 22);
    spdbtnAddTimeOption = add;
    connect(add, &QToolButton::clicked, this, &TIrrigationOptionPages::spdbtnAddTimeOptionClick);
    hLabel = new QLabel(c);
    hLabel->setObjectName(QStringLiteral("hLabel"));
    hLabel->setGeometry(12, TimeSpacerTop, 10, 10);
    FitContent(TimePanel2, TimeSpacerTop + 10);
  }

  TimePanel3 = Panel(tbstAbiariTime, "TimePanel3", panel);
  Text(TimePanel3, nullptr, "آبیاری در تخلیه رطوبت", QRect(panel.width() - 190, 40, 180, 22));
  edtTimeTakhliehRotobat =
      OptionEdit(TimePanel3, "edtTimeTakhliehRotobat", QRect(panel.width() - 250, 40, 44, 22), "50");
  Text(TimePanel3, nullptr, "%", QRect(panel.width() - 280, 40, 24, 22), true);

  // Depth page.
  cmbIrrValue = new TPComboBox(tbstAbiariValue);
  cmbIrrValue->setObjectName(QStringLiteral("cmbIrrValue"));
  cmbIrrValue->setGeometry(w - 230, 4, 230, 24);
  connect(cmbIrrValue, &TPComboBox::Change, this, &TIrrigationOptionPages::cmbIrrValueChange);

  ValuePanel0 = Panel(tbstAbiariValue, "ValuePanel0", panel);
  Text(ValuePanel0, nullptr, "عمق آبیاری (میلی‌متر)", QRect(panel.width() - 170, 40, 160, 22));
  edtFixedValueOmgh = OptionEdit(ValuePanel0, "edtFixedValueOmgh", QRect(panel.width() - 220, 40, 44, 22));

  ValuePanel1 = Panel(tbstAbiariValue, "ValuePanel1", panel);
  for (int i = 0; i < 4; ++i) {
    const int left = panel.width() - (i + 1) * (panel.width() / 4);
    Text(ValuePanel1, nullptr, stageCaptions[i], QRect(left, 24, panel.width() / 4 - 6, 22))
        ->setAlignment(Qt::AlignCenter);
    const std::string name = "edtValueRoshd" + std::to_string(i + 1);
    edtValueRoshd[i] = OptionEdit(ValuePanel1, name.c_str(), QRect(left + 20, 52, 44, 22));
  }

  ValuePanel2 = ScrollBox(tbstAbiariValue, "ValuePanel2", panel);
  {
    QWidget* c = ValuePanel2->widget();
    Text(c, nullptr, "عمق هر آبیاری (میلی‌متر)", QRect(12, 8, 180, 22));
    StaticText4 = new QLabel(QStringLiteral("1"), c);
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    StaticText4->setGeometry(136, 37, 49, 20);
    StaticText4->setAlignment(Qt::AlignCenter);
    StaticText4->setStyleSheet(
        QStringLiteral("background-color: %1; color: red;").arg(ColorFromTColor(OptionEditColour).name()));
    Text(c, nullptr, "عمق", QRect(7, 40, 49, 16));
    edtValue0 = OptionEdit(c, "edtValue0", QRect(60, 36, 33, 22));
    auto* add = new QToolButton(c);
    add->setObjectName(QStringLiteral("spdbtnAddIrrValue"));
    add->setText(QStringLiteral("+"));
    add->setGeometry(200, AddDepthTop, 24, 22);
    spdbtnAddIrrValue = add;
    connect(add, &QToolButton::clicked, this, &TIrrigationOptionPages::spdbtnAddIrrValueClick);
    hvLabel = new QLabel(c);
    hvLabel->setObjectName(QStringLiteral("hvLabel"));
    hvLabel->setGeometry(12, DepthSpacerTop, 10, 10);
    FitContent(ValuePanel2, DepthSpacerTop + 10);
  }

  ValuePanel3 = Panel(tbstAbiariValue, "ValuePanel3", panel);
  Text(ValuePanel3, nullptr, "درصد جبران تخلیه رطوبت", QRect(panel.width() - 190, 40, 180, 22));
  edtValueTakhliehRotobat =
      OptionEdit(ValuePanel3, "edtValueTakhliehRotobat", QRect(panel.width() - 250, 40, 44, 22), "100");
  Text(ValuePanel3, nullptr, "%", QRect(panel.width() - 280, 40, 24, 22), true);

  // Method page, two columns of three.
  const char* methods[6][2] = {
      {"rbtnGhatreh", "قطره‌ای"}, {"rbtnBarani", "بارانی"},    {"rbtnKerti", "کرتی"}, {"rbtnNavari", "نواری"},
      {"rbtnFaroBarik", "فارو باریک"},    {"rbtnFaroPahn", "فارو پهن"}};
  QRadioButton** buttons[6] = {&rbtnGhatreh, &rbtnBarani, &rbtnKerti, &rbtnNavari, &rbtnFaroBarik, &rbtnFaroPahn};
  for (int i = 0; i < 6; ++i) {
    const int col = i / 3, r = i % 3;
    *buttons[i] =
        Radio(tbstAbiariType, methods[i][0], i + 1, methods[i][1], QRect(w - 160 - col * 170, 12 + r * 32, 150, 24));
    connect(*buttons[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtnGhatrehClick();
    });
  }
  rbtnGhatreh->setChecked(true);
  IrrigationMethodName = IrrigationMethodNames()[0];

  PageControl2->SetPage(2);
  Reset();
}

void TIrrigationOptionPages::StaticText12Click(TPageLabel* sender) {
  if (!sender->isEnabled()) return;
  PageControl2->SetPage(sender->Tag());
}

bool TIrrigationOptionPages::PageControl2Changing(int) { return !Locked; }

void TIrrigationOptionPages::SetLocked(bool locked) {
  Locked = false;
  PageControl2->SetPage(2);
  Locked = locked;
  for (QWidget* w :
       {static_cast<QWidget*>(StaticText12), static_cast<QWidget*>(StaticText13), tbstAbiariTime, tbstAbiariValue})
    w->setEnabled(!locked);
}

void TIrrigationOptionPages::ShowTimePanel(QWidget* panel) {
  if (CurrentTimePanel) CurrentTimePanel->hide();
  CurrentTimePanel = panel;
  if (panel) panel->show();
}

void TIrrigationOptionPages::ShowDepthPanel(QWidget* panel) {
  if (CurrentDepthPanel) CurrentDepthPanel->hide();
  CurrentDepthPanel = panel;
  if (panel) panel->show();
}

void TIrrigationOptionPages::FillDepthList(int timing) {
  const char* second = timing == 2   ? "عمق‌های معین"
                       : timing == 3 ? "درصدی از تخلیه رطوبت"
                                     : "عمق در هر مرحله رشد";
  cmbIrrValue->ClearItems();
  cmbIrrValue->AddItem(fromUnicode("عمق ثابت", TextCode::BsFarsi));
  cmbIrrValue->AddItem(fromUnicode(second, TextCode::BsFarsi));
}

void TIrrigationOptionPages::cmbIrrTimeChange() {
  const int timing = cmbIrrTime->ItemIndex();
  ShowTimePanel(timing >= 0 ? parentPage_->window()->findChild<QWidget*>(QStringLiteral("TimePanel%1").arg(timing))
                            : nullptr);
  FillDepthList(timing);
  ShowDepthPanel(ValuePanel0);
  cmbIrrValue->SetItemIndex(0);
}

void TIrrigationOptionPages::cmbIrrValueChange() {
  const int timing = cmbIrrTime->ItemIndex();
  QWidget* panel = ValuePanel0;
  if (cmbIrrValue->ItemIndex() == 1) panel = timing == 2 ? ValuePanel2 : timing == 3 ? ValuePanel3 : ValuePanel1;
  ShowDepthPanel(panel);
}

QLineEdit* TIrrigationOptionPages::AddRow(QScrollArea* box, QWidget* button, QLabel* spacer, int& count,
                                          const char* prefix, const char* caption, int labelLeft, int editLeft) {
  QWidget* c = box->widget();
  const int k = ++count;
  const int top = button->y();
  spacer->move(spacer->x(), spacer->y() + RowStep);

  auto* number = new QLabel(QString::number(k + 1), c);
  number->setObjectName(QStringLiteral("st%1%2").arg(QLatin1String(prefix)).arg(k));
  number->setStyleSheet(
      QStringLiteral("background-color: %1; color: red;").arg(ColorFromTColor(OptionEditColour).name()));
  number->setAlignment(Qt::AlignCenter);
  number->setGeometry(136, top, 49, 20);

  QLabel* label = Text(c, nullptr, caption, QRect(labelLeft, top + 3, 49, 16));
  label->setObjectName(QStringLiteral("lbl%1%2").arg(QLatin1String(prefix)).arg(k));

  const std::string name = std::string("edt") + prefix + std::to_string(k);
  QLineEdit* edit = OptionEdit(c, name.c_str(), QRect(editLeft, top - 1, 33, 22));
  edit->setFrame(false);

  button->move(button->x(), top + RowStep);
  FitContent(box, spacer->y() + spacer->height());
  for (QWidget* w : {static_cast<QWidget*>(number), static_cast<QWidget*>(label), static_cast<QWidget*>(edit)})
    w->show();
  box->verticalScrollBar()->setValue(std::max(0, c->height() - 110));
  edit->setFocus();
  return edit;
}

void TIrrigationOptionPages::spdbtnAddTimeOptionClick() {
  AddRow(TimePanel2, spdbtnAddTimeOption, hLabel, TimeRowCount, "Time", "روز", 12, 56);
}

void TIrrigationOptionPages::spdbtnAddIrrValueClick() {
  AddRow(ValuePanel2, spdbtnAddIrrValue, hvLabel, DepthRowCount, "Value", "عمق", 7, 60);
}

void TIrrigationOptionPages::rbtnGhatrehClick() {
  const int method = IrrigationMethod();
  if (method >= 0) IrrigationMethodName = IrrigationMethodNames()[static_cast<std::size_t>(method)];
}

int TIrrigationOptionPages::IrrigationMethod() const {
  const QRadioButton* buttons[6] = {rbtnGhatreh, rbtnBarani, rbtnKerti, rbtnNavari, rbtnFaroBarik, rbtnFaroPahn};
  for (int i = 0; i < 6; ++i)
    if (buttons[i]->isChecked()) return i;
  return -1;
}

void TIrrigationOptionPages::FreeRows() {
  if (CurrentTimePanel) CurrentTimePanel->hide();
  if (CurrentDepthPanel) CurrentDepthPanel->hide();
  auto free = [](QScrollArea* box, const char* prefix, int count) {
    for (int k = 1; k <= count; ++k)
      for (const char* kind : {"st", "edt", "lbl"})
        delete box->widget()->findChild<QWidget*>(
            QStringLiteral("%1%2%3").arg(QLatin1String(kind)).arg(QLatin1String(prefix)).arg(k));
  };
  free(TimePanel2, "Time", TimeRowCount);
  free(ValuePanel2, "Value", DepthRowCount);
  TimeRowCount = 0;
  DepthRowCount = 0;
}

void TIrrigationOptionPages::Reset() {
  FreeRows();
  cmbIrrTime->SetItemIndex(0);
  FillDepthList(0);
  cmbIrrValue->SetItemIndex(0);
  ShowTimePanel(TimePanel0);
  ShowDepthPanel(ValuePanel0);
  spdbtnAddIrrValue->move(spdbtnAddIrrValue->x(), AddDepthTop);
  hvLabel->move(hvLabel->x(), DepthSpacerTop);
  spdbtnAddTimeOption->move(spdbtnAddTimeOption->x(), AddTimeTop);
  hLabel->move(hLabel->x(), TimeSpacerTop);
  FitContent(TimePanel2, TimeSpacerTop + 10);
  FitContent(ValuePanel2, DepthSpacerTop + 10);
  TimePanel2->verticalScrollBar()->setValue(0);
  ValuePanel2->verticalScrollBar()->setValue(0);
  rbtnGhatreh->setChecked(true);
  IrrigationMethodName = IrrigationMethodNames()[0];
}

TIrrigationOptions TIrrigationOptionPages::Options() const {
  TIrrigationOptions o;
  o.TimingOption = cmbIrrTime->ItemIndex();
  o.DepthOption = cmbIrrValue->ItemIndex();
  o.FixedTime = NumberText(edtFixedTime);
  for (std::size_t i = 0; i < 4; ++i) {
    o.StageTimes[i] = NumberText(edtTimeRoshd[i]);
    o.StageDepths[i] = NumberText(edtValueRoshd[i]);
  }
  o.TimeRows.push_back(NumberText(edtTime0));
  for (int k = 1; k <= TimeRowCount; ++k)
    if (auto* e = TimePanel2->widget()->findChild<QLineEdit*>(QStringLiteral("edtTime%1").arg(k)))
      o.TimeRows.push_back(NumberText(e));
  o.DepthRows.push_back(NumberText(edtValue0));
  for (int k = 1; k <= DepthRowCount; ++k)
    if (auto* e = ValuePanel2->widget()->findChild<QLineEdit*>(QStringLiteral("edtValue%1").arg(k)))
      o.DepthRows.push_back(NumberText(e));
  o.DepletionThreshold = NumberText(edtTimeTakhliehRotobat);
  o.FixedDepth = NumberText(edtFixedValueOmgh);
  o.RefillPercent = NumberText(edtValueTakhliehRotobat);
  return o;
}

// ---------------------------------------------------------------------------

TBalanceOptions ReadBalanceOptions(uint8_t NetMode, const TSoilPanel& Soil, const TRainPage& Rain,
                                   const TIrrigationOptionPages* IrrOptions) {
  TBalanceOptions o;
  o.NetMode = NetMode;
  o.InitialWaterContent = NumberText(Soil.edtKhRotobat);
  o.LeachingPercent = NumberText(Soil.edtAbshoe);
  o.WaterSalinity = NumberText(Soil.edtKeyfiat);
  o.Rain = Rain.Options();
  if (IrrOptions) {
    o.IrrigationMethod = IrrOptions->IrrigationMethod();
    o.Irrigation = IrrOptions->Options();
  }
  return o;
}

int RequireWhole(const QLineEdit* edit, int lo, int hi, const char* message) {
  const std::string text = StripBlanks(NumberText(edit));
  bool ok = !text.empty() && text.size() <= 9;
  for (const char c : text)
    ok = ok && c >= '0' && c <= '9';
  const int value = ok ? std::stoi(text) : 0;
  if (!ok || value < lo || value > hi)
    throw EPersianInput(fromUnicode(message, TextCode::BsFarsi), edit->objectName().toStdString());
  return value;
}

std::string EditNumberText(const QLineEdit* edit) { return NumberText(edit); }

// ---------------------------------------------------------------------------

TSitePage BuildSitePage(QWidget* page) {
  TSitePage p{};
  Text(page, "lblStations", "ایستگاه‌های استان", QRect(330, 2, 170, 20));
  p.lbxStation = new TPListBox(page);
  p.lbxStation->setObjectName(QStringLiteral("lbxStation"));
  p.lbxStation->setFont(IranSystemFont());
  p.lbxStation->setGeometry(320, 24, 184, 130);
  p.tmplbxStation = NewKeyList(page, "tmplbxStation");
  Text(page, "lblMoaref", "ایستگاه‌های معرف", QRect(30, 2, 170, 20));
  p.lbxMoaref = new TnmListBox(page);
  p.lbxMoaref->setObjectName(QStringLiteral("lbxMoaref"));
  p.lbxMoaref->setFont(IranSystemFont());
  p.lbxMoaref->setGeometry(20, 24, 184, 130);
  p.tmplbxMoaref = NewKeyList(page, "tmplbxMoaref");
  auto mover = [page](const char* name, int y) {
    auto* b = new QToolButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(240, y, 44, 26);
    b->setEnabled(false);
    return b;
  };
  p.spdbtnAddStation = mover("spdbtnAddStation", 50);
  p.spdbtnDelStation = mover("spdbtnDelStation", 96);

  Text(page, "lblHozeh", "حوضه آبریز", QRect(410, 162, 94, 22));
  p.edtHozehAbriz = new TnmLabel(page);
  p.edtHozehAbriz->setObjectName(QStringLiteral("edtHozehAbriz"));
  p.edtHozehAbriz->setGeometry(250, 162, 156, 22);
  p.edtHozehAbriz->setFrameShape(QFrame::Panel);
  p.edtHozehAbriz->setFrameShadow(QFrame::Sunken);
  Text(page, "lblEghlim", "اقلیم", QRect(170, 162, 70, 22));
  p.cmbEghlim = new TnmComboBox(page);
  p.cmbEghlim->setObjectName(QStringLiteral("cmbEghlim"));
  p.cmbEghlim->setGeometry(20, 162, 146, 22);
  Text(page, "lblBaftKhak", "بافت خاک", QRect(410, 192, 94, 22));
  p.edtBaftKhak = new QLabel(page);
  p.edtBaftKhak->setObjectName(QStringLiteral("edtBaftKhak"));
  p.edtBaftKhak->setGeometry(250, 192, 156, 22);
  p.edtBaftKhak->setFrameShape(QFrame::Panel);
  p.edtBaftKhak->setFrameShadow(QFrame::Sunken);
  p.edtBaftKhak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  p.edtBaftKhak->setLayoutDirection(Qt::LeftToRight);
  Text(page, "lblHeight", "ارتفاع (متر)", QRect(160, 192, 80, 22));
  p.edtHeight = NumberEdit(page, "edtHeight", QRect(80, 192, 70, 22));
  UseSignedFilter(p.edtHeight);

  Text(page, "lblTol", "طول جغرافیایی: درجه", QRect(340, 226, 164, 22));
  p.edtDTol = NumberEdit(page, "edtDTol", QRect(294, 226, 40, 22), "", 2);
  Text(page, "lblMTol", "دقیقه", QRect(250, 226, 40, 22));
  p.edtMTol = NumberEdit(page, "edtMTol", QRect(204, 226, 40, 22), "", 2);
  p.edtDTol->setReadOnly(true);
  p.edtMTol->setReadOnly(true);
  Text(page, "lblArz", "عرض جغرافیایی: درجه", QRect(340, 256, 164, 22));
  p.edtDArz = NumberEdit(page, "edtDArz", QRect(294, 256, 40, 22), "", 2);
  Text(page, "lblMArz", "دقیقه", QRect(250, 256, 40, 22));
  p.edtMArz = NumberEdit(page, "edtMArz", QRect(204, 256, 40, 22), "", 2);
  for (QLineEdit* e : {p.edtDTol, p.edtMTol, p.edtDArz, p.edtMArz})
    UseIntegerFilter(e);
  return p;
}
