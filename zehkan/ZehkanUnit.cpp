/*
 * Builds the main window and turns the chosen province, plain and crop into report cells. A show
 * issued by the program fills the three combos in cascade: each fill locates the chosen parent by
 * name in the data module's table, then lists the child table's names in Persian collation order.
 * Print and Preview set PrintMode, rebuild the cells with BuildPrintData and pass them to the
 * report form's labels; ShowReport then prints through printer_ or previews. Print, Preview and
 * printer set-up are enabled only while a crop is selected.
 */
#include "zehkan/ZehkanUnit.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

#include "persian/text/ConvertFont.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/KeyList.h"
#include "persian/widgets/Placement.h"
#include "persian/widgets/StandardIcon.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/QuickRep.h"
#include "zehkan/About.h"
#include "zehkan/DataModule.h"
#include "zehkan/Func.h"
#include "zehkan/Pictures.h"
#include "zehkan/PrintForm.h"

namespace zehkan {

TfmZEHKAN* fmZEHKAN = nullptr;

namespace {

// 12 months × 12 cells, plus cell 0 for the season days and cells 145 to 148 for the season
// figures: 144 + 5 = 149.
constexpr int kCells = 149;

// Converts to Ipt code and then to the drawn form that the IPT fonts display.
QString Drawn(const char* utf8) {
  return QString::fromStdString(DrawnText(fromUnicode(utf8, TextCode::Ipt), TextCode::Ipt));
}

QFont Face(const char* family, int pixelSize, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// A report cell holds at most five characters; a longer number keeps its
// first five.
std::string Cell(long long value) { return std::to_string(value).substr(0, 5); }

// A combo filled in Persian order: each name goes where its collation key
// falls in the hidden key list.
void FillInPersianOrder(TnmComboBox* combo, QListWidget* keys, TTable& table) {
  combo->ClearItems();
  keys->clear();
  std::vector<std::string> names;
  table.First();
  // Next is called in the loop header, so exactly RecordCount records are read from the first one.
  for (int i = 0, n = table.RecordCount(); i < n; ++i, table.Next()) {
    const std::string name = table.FieldByName("Name").AsString();
    // InsertKey gives the position at which the key went into the sorted list; inserting the name
    // at that same position keeps names parallel to the keys. For keys [b, d], a new c lands at 1.
    const int at = InsertKey(keys, PersianSortKey(name));
    names.insert(names.begin() + at, name);
  }
  for (const std::string& name : names)
    combo->AddItem(name);
  // The first name is selected, or none (−1) when the table gave no rows.
  combo->SetItemIndex(combo->ItemCount() > 0 ? 0 : -1);
}

QPushButton* Button(QWidget* parent, const char* name, const QRect& at, QStyle::StandardPixmap icon) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(at);
  b->setFont(Face("IPT.Traffic", 15, true));
  b->setIcon(StandardIcon(parent, icon));
  b->setAutoDefault(false);
  return b;
}

TnmComboBox* Combo(QWidget* parent, const char* name, int y) {
  auto* c = new TnmComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  // The combo spans x 190 to 390, and its caption sits just to the right of it, at 396.
  c->setGeometry(190, y, 200, 28);
  c->setFont(Face("Iran System", 15));
  c->SetItemHeight(22);
  return c;
}

QLabel* ComboCaption(QWidget* parent, const char* name, int y) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(396, y - 4, 80, 34);
  l->setFont(Face("IPT.Titr", 17));
  AlignText(l, Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

}  // namespace

// A fixed-size window with no maximize button.
TfmZEHKAN::TfmZEHKAN(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmZEHKAN"));
  setWindowTitle(QStringLiteral("ZEHKAN"));
  setLayoutDirection(Qt::RightToLeft);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  setFixedSize(485, 281);

  lblTitle = new QLabel(client);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setGeometry(0, 4, 485, 40);
  lblTitle->setFont(Face("IPT.Titr", 22));
  lblTitle->setAlignment(Qt::AlignCenter);
  QPalette navy = lblTitle->palette();
  navy.setColor(QPalette::WindowText, QColor(18, 62, 110));
  lblTitle->setPalette(navy);

  Image1 = new QLabel(client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(10, 52, 168, 218);
  Image1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The picture is 2 pixels smaller each way, so it fits inside the sunken frame.
  Image1->setPixmap(MainPicture(QSize(166, 216)));

  lblOstan = ComboCaption(client, "lblOstan", 56);
  cmbOstan = Combo(client, "cmbOstan", 56);
  // Each combo has a hidden key list that FillInPersianOrder keeps in collation order.
  tmplbxOstan = NewKeyList(client, "tmplbxOstan");
  lblDasht = ComboCaption(client, "lblDasht", 96);
  cmbDasht = Combo(client, "cmbDasht", 96);
  tmplbxDasht = NewKeyList(client, "tmplbxDasht");
  lblPlant = ComboCaption(client, "lblPlant", 136);
  cmbPlant = Combo(client, "cmbPlant", 136);
  tmplbxPlant = NewKeyList(client, "tmplbxPlant");
  // Choosing a crop is not connected; the crop's figures are read only when Print or Preview is
  // clicked.
  connect(cmbOstan, &TnmComboBox::Change, this, &TfmZEHKAN::cmbOstanChange);
  connect(cmbDasht, &TnmComboBox::Change, this, &TfmZEHKAN::cmbDashtChange);

  btnPrint = Button(client, "btnPrint", QRect(382, 184, 94, 36), QStyle::SP_DialogSaveButton);
  btnPreview = Button(client, "btnPreview", QRect(286, 184, 94, 36), QStyle::SP_FileDialogContentsView);
  btnSetting = Button(client, "btnSetting", QRect(190, 184, 94, 36), QStyle::SP_FileDialogDetailedView);
  btnAbout = Button(client, "btnAbout", QRect(286, 230, 94, 36), QStyle::SP_MessageBoxInformation);
  btnExit = Button(client, "btnExit", QRect(190, 230, 94, 36), QStyle::SP_DialogCloseButton);
  connect(btnPrint, &QPushButton::clicked, this, &TfmZEHKAN::btnPrintClick);
  connect(btnPreview, &QPushButton::clicked, this, &TfmZEHKAN::btnPreviewClick);
  connect(btnSetting, &QPushButton::clicked, this, &TfmZEHKAN::btnSettingClick);
  connect(btnExit, &QPushButton::clicked, this, &TfmZEHKAN::btnExitClick);
  connect(btnAbout, &QPushButton::clicked, this, &TfmZEHKAN::btnAboutClick);

  // Captions are set once all widgets exist.
  FormCreate();
  CentreOnScreen(this);
}

void TfmZEHKAN::FormCreate() {
  lblOstan->setText(Drawn("استان"));
  lblDasht->setText(Drawn("دشت"));
  lblPlant->setText(Drawn("محصول"));
  lblTitle->setText(Drawn("جدول نیاز خالص آبیاری"));
  btnPrint->setText(Drawn("چاپ"));
  btnPreview->setText(Drawn("پیش نمایش"));
  btnSetting->setText(Drawn("تنظیم چاپگر"));
  btnExit->setText(Drawn("خروج"));
  btnAbout->setText(Drawn("درباره"));
}

void TfmZEHKAN::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A spontaneous show, such as a restore by the window system, skips the refill, so the current
  // choices are kept.
  if (!event->spontaneous()) FormShow();
}

void TfmZEHKAN::FormShow() {
  FillOstanList();
  // The order matters: each list is filled from the text of the combo just filled.
  FillDashtList(cmbOstan->Text());
  FillPlantList(cmbDasht->Text());
}

void TfmZEHKAN::FillOstanList() { FillInPersianOrder(cmbOstan, tmplbxOstan, fmDataModule->tbOstan); }

void TfmZEHKAN::FillDashtList(const std::string& ostan) {
  // The return of Locate is ignored; if the name is not found, the table stays where it was.
  fmDataModule->tbOstan.Locate("Name", Variant(ostan), loCaseInsensitive);
  FillInPersianOrder(cmbDasht, tmplbxDasht, fmDataModule->tbDasht);
}

void TfmZEHKAN::FillPlantList(const std::string& dasht) {
  fmDataModule->tbDasht.Locate("Name", Variant(dasht), loCaseInsensitive);
  FillInPersianOrder(cmbPlant, tmplbxPlant, fmDataModule->tbMPlant);
  // An empty crop list leaves the output buttons disabled.
  EnableOutputButtons(cmbPlant->ItemIndex() >= 0);
}

void TfmZEHKAN::EnableOutputButtons(bool enabled) {
  btnPrint->setEnabled(enabled);
  btnPreview->setEnabled(enabled);
  btnSetting->setEnabled(enabled);
}

void TfmZEHKAN::cmbOstanChange() {
  // A cleared combo (index −1) changes nothing.
  if (cmbOstan->ItemIndex() < 0) return;
  FillDashtList(cmbOstan->Text());
  FillPlantList(cmbDasht->Text());
}

void TfmZEHKAN::cmbDashtChange() {
  if (cmbDasht->ItemIndex() >= 0) FillPlantList(cmbDasht->Text());
}

// Positions all three tables by the given names, reads the names and season figures from the crop
// row, then walks every row of tbDPlant from the first.
TPrintData TfmZEHKAN::BuildPrintData(const std::string& ostan, const std::string& dasht, const std::string& plant) {
  TfmDataModule& dm = *fmDataModule;
  TPrintData p;
  // All cells start empty, so periods with no row print blank.
  p.Data.assign(kCells, std::string());
  dm.tbOstan.Locate("Name", Variant(ostan), loCaseInsensitive);
  dm.tbDasht.Locate("Name", Variant(dasht), loCaseInsensitive);
  dm.tbMPlant.Locate("Name", Variant(plant), loCaseInsensitive);
  p.OstanName = dm.tbOstan.FieldByName("Name").AsString();
  p.DashtName = dm.tbDasht.FieldByName("Name").AsString();
  p.HozehName = dm.tbDasht.FieldByName("Hozeh").AsString();
  p.PlantName = dm.tbMPlant.FieldByName("Name").AsString();

  p.Data[0] = Cell(dm.tbMPlant.FieldByName("nDay").AsInteger());
  p.Data[145] = Cell(dm.tbMPlant.FieldByName("Etc").AsInteger());
  p.Data[146] = Cell(dm.tbMPlant.FieldByName("IR").AsInteger());
  const int ni = dm.tbMPlant.FieldByName("NI").AsInteger();
  p.Data[147] = Cell(ni);
  // The product is computed in long long so it cannot overflow int; NI 12345 gives 123450, which
  // Cell cuts to "12345".
  p.Data[148] = Cell(ni * 10LL);

  TTable& rows = dm.tbDPlant;
  rows.First();
  for (int i = 0, n = rows.RecordCount(); i < n; ++i, rows.Next()) {
    const int id = rows.FieldByName("ID").AsInteger();
    // Only the year's 36 ten-day periods have cells; any other row would
    // write over the month totals, the season figures or past the table.
    if (id < 1 || id > 36) continue;
    // Each month has 9 period cells followed by 3 total cells, hence the extra 3 per month: id 1 →
    // 1, id 3 → 7, id 4 → 9 + 3 + 1 = 13, id 36 → 139.
    const int c = 3 * (id - 1) + 3 * ((id - 1) / 3) + 1;
    p.Data[c] = Cell(rows.FieldByName("ETC").AsInteger());
    p.Data[c + 1] = Cell(rows.FieldByName("IR").AsInteger());
    p.Data[c + 2] = Cell(rows.FieldByName("NI").AsInteger());
  }

  for (int month = 1; month <= 12; ++month) {
    // Month 1 uses periods in cells 1 to 9 and totals in 10 to 12; month 12 uses 133 to 141 and
    // 142 to 144.
    const int first = 12 * (month - 1) + 1;
    int etc = 0, ir = 0, niSum = 0;
    for (int d = 0; d < 3; ++d) {
      // The sums read back the five-character cells, so they add the values as printed.
      etc += StrToIntOrZero(p.Data[first + 3 * d]);
      ir += StrToIntOrZero(p.Data[first + 3 * d + 1]);
      niSum += StrToIntOrZero(p.Data[first + 3 * d + 2]);
    }
    const int t = first + 9;
    p.Data[t] = IntToStrOrEmpty(etc).substr(0, 5);
    p.Data[t + 2] = IntToStrOrEmpty(niSum).substr(0, 5);
    // Whenever the month has ETC or NI, IR is written as a plain number, so a zero IR is shown;
    // otherwise it goes through IntToStrOrEmpty like the other totals.
    p.Data[t + 1] = (niSum > 0 || etc > 0 ? std::to_string(ir) : IntToStrOrEmpty(ir)).substr(0, 5);
  }
  return p;
}

void TfmZEHKAN::ShowReport(const TPrintData& data) {
  TQuickRep& report = *fmPrint->qrPrintIrr;
  // Only the four names are converted to the report's font code; the cells are digits and are
  // passed as they are.
  const TFontConverterDosToWindows converter;
  report.SetLabelCaption(QStringLiteral("lbldasht"), converter.Convert(data.DashtName));
  report.SetLabelCaption(QStringLiteral("lblOstan"), converter.Convert(data.OstanName));
  report.SetLabelCaption(QStringLiteral("lblHozehAbriz"), converter.Convert(data.HozehName));
  report.SetLabelCaption(QStringLiteral("lblPlant"), converter.Convert(data.PlantName));
  for (int n = 0; n < kCells; ++n)
    report.SetLabelCaption(QStringLiteral("d") + QString::number(n), data.Data[static_cast<std::size_t>(n)]);
  // Lets the label changes take effect before the report is printed or previewed.
  QCoreApplication::processEvents();
  // Any other PrintMode leaves the labels set and outputs nothing.
  if (PrintMode == 1)
    PrintReport(report);
  else if (PrintMode == 2)
    report.Preview();
}

void TfmZEHKAN::PrintReport(TQuickRep& report) {
  const char* said = nullptr;
  // Only NoPrinter and Failed reach the warning below; Printed returns at once.
  switch (printer_.Print([&report](QPrinter& printer) { return report.PrintTo(printer); })) {
    case TDirectPrinter::TOutcome::Printed: return;
    case TDirectPrinter::TOutcome::NoPrinter: said = "چاپگری روی این رایانه نصب نشده است؛ گزارش چاپ نشد."; break;
    case TDirectPrinter::TOutcome::Failed: said = "چاپ گزارش انجام نشد."; break;
  }
  QMessageBox::warning(this, QStringLiteral("ZEHKAN"), QString::fromUtf8(said));
}

void TfmZEHKAN::btnPrintClick() {
  PrintMode = 1;
  ShowReport(BuildPrintData(cmbOstan->Text(), cmbDasht->Text(), cmbPlant->Text()));
}

void TfmZEHKAN::btnPreviewClick() {
  PrintMode = 2;
  ShowReport(BuildPrintData(cmbOstan->Text(), cmbDasht->Text(), cmbPlant->Text()));
}

void TfmZEHKAN::btnSettingClick() {
  PrintDialog1 = &printer_.SetUpDialog(this);
  PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
  PrintDialog1->setWindowTitle(QString::fromUtf8("تنظیم چاپگر"));
  PrintDialog1->exec();
}

// Ends the event loop that RunZehkan runs, after which RunZehkan frees the forms.
void TfmZEHKAN::btnExitClick() { QCoreApplication::quit(); }

void TfmZEHKAN::btnAboutClick() {
  // The about box scrolls back to the top each time it opens.
  fmAbout->ScrollBox1->verticalScrollBar()->setValue(0);
  fmAbout->exec();
}

}  // namespace zehkan
