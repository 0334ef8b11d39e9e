/*
 * Runs the dialog that enters one climate station: province, name, longitude and latitude in
 * degrees and minutes, height, and a grid of day rows with eight daily values each. Saving goes
 * through CommitGridEdit, CheckStation, BuildStationRecord and ScrambleStationData, then
 * AppendStation inside SaveAllOrNothing, and the window closes only when that succeeds. Opening
 * runs the station chooser on qryChooseStation, then reads the chosen station under
 * CurrentOstCode, unscrambles it and shows it; importing a *.dat file fills only the day values.
 * Grid keys reach stgStationKeyPress from the grid's own filter and, during an edit, from
 * TDayCellDelegate, so the same rules hold in and out of a cell editor.
 */
#include "falakin/reference/NStation.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <functional>

#include "falakin/data/DataModl.h"
#include "falakin/data/Func.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/reference/StationCheck.h"
#include "falakin/reference/StationImport.h"
#include "falakin/reference/StationStore.h"
#include "falakin/reference/cStation.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/PersianFileDialog.h"
#include "persian/widgets/StandardIcon.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"

TfmNStation* fmNStation = nullptr;

namespace {

// Grid columns in the grid's left-to-right order: values occupy 0..7, the month name 8 and the day
// number 9, so the day stands at the right edge where a right-to-left reader starts. The value
// order matches ColumnHeadings, BuildStationRecord and ShowImportedDays; moving one column means
// changing all four.
constexpr int DayColumn = 9;
constexpr int MonthColumn = 8;
constexpr int LastValueColumn = 7;
constexpr int ColumnWidths[StationGridCols] = {45, 45, 45, 45, 45, 45, 45, 45, 73, 24};

// The headings above the grid, one per column, a line a word so that each
// reads right to left however it is broken. Sunshine is the fraction n/N of
// the day's possible hours, not hours, and the wind is taken at 10 m: a
// heading that names anything else has people type values the reference-ET
// methods misread.
const std::vector<const char*> ColumnHeadings[StationGridCols] = {{"بارندگی", "mm"},
                                                                  {"تبخیر", "تشت", "mm"},
                                                                  {"آفتابی", "نسبی", "n/N"},
                                                                  {"باد در", "۱۰ متری", "m/s"},
                                                                  {"رطوبت", "حداقل", "%"},
                                                                  {"رطوبت", "حداکثر", "%"},
                                                                  {"دمای", "حداقل", "°C"},
                                                                  {"دمای", "حداکثر", "°C"},
                                                                  {"ماه"},
                                                                  {"روز"}};

// Editing a day value: the grid's own painting, and the window's key rules
// applied to the cell editor before it sees a key.
class TDayCellDelegate : public QStyledItemDelegate {
 public:
  // Keeps the grid's existing delegate as base_ so that painting and size hints look the same as
  // in the columns without this delegate; the grid is the parent, so the delegate goes with it.
  TDayCellDelegate(TExtStringGrid* grid, std::function<void(int&)> keyPress)
      : QStyledItemDelegate(grid), grid_(grid), base_(grid->itemDelegate()), keyPress_(std::move(keyPress)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    base_->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return base_->sizeHint(option, index);
  }
  // Each editor is a frameless left-to-right line edit in the grid's font; option and index are
  // not used, and the inherited setEditorData and setModelData move the text in and out.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setLayoutDirection(Qt::LeftToRight);
    editor->setFont(grid_->font());
    return editor;
  }

 protected:
  // Qt installs the delegate as the event filter of each editor it creates, so every key typed
  // into a cell editor passes here first. Anything that is not a key press, and Escape, goes to
  // the base class, which closes the editor without committing on Escape.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->key() == Qt::Key_Escape) return QStyledItemDelegate::eventFilter(object, event);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      // The typed value goes into its cell before the current cell moves on.
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // 13 is the carriage-return code that stgStationKeyPress treats as Enter, so the move to the
      // next cell happens only after the edit has closed.
      int key = 13;
      keyPress_(key);
      return true;
    }
    // FilterKeyPress applies stgStationKeyPress to the key; a true return ends the key's handling
    // here, so the editor never sees it.
    if (FilterKeyPress(editor, e, keyPress_)) return true;
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TExtStringGrid* grid_;
  QAbstractItemDelegate* base_;
  std::function<void(int&)> keyPress_;
};

// Makes a centred left-to-right number box 24 pixels high. CheckStation reads its Tag property: 2
// marks a degrees box (0..90 message), 1 a minutes box (0..60), and 0 the height box, which is
// outside that loop.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int tag, int maxLength, int x, int y, int w) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setProperty("Tag", tag);
  edit->setMaxLength(maxLength);
  edit->setGeometry(x, y, w, 24);
  edit->setLayoutDirection(Qt::LeftToRight);
  edit->setAlignment(Qt::AlignCenter);
  return edit;
}

}  // namespace

TfmNStation::TfmNStation(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmNStation"));
  setFixedSize(578, 517);
  setLayoutDirection(Qt::RightToLeft);
  const QFont formFont = FormFont();
  setFont(formFont);

  const QFont iranSystem = IranSystemFont();

  // Top row, right to left: province, then station name.
  Caption(this, "lblOstan", "استان", QRect(478, 12, 86, 24));
  cmbOstan = new TnmComboBox(this);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setGeometry(318, 12, 156, 26);
  cmbOstan->setFont(iranSystem);
  new TKeyPressFilter(cmbOstan, [this](int& key) { cmbOstanKeyPress(key); });

  Caption(this, "lblStation", "نام ایستگاه", QRect(214, 12, 96, 24));
  pStationName = new TnmEdit(this);
  pStationName->setObjectName(QStringLiteral("pStationName"));
  pStationName->setGeometry(14, 12, 196, 26);
  pStationName->SetMaxLength(StationNameMaxLength);
  pStationName->setFont(iranSystem);
  pStationName->setLayoutDirection(Qt::RightToLeft);

  // Second row: longitude, latitude (degrees then minutes), height.
  Caption(this, "lblTol", "طول جغرافیایی", QRect(458, 48, 106, 24));
  // Each number is followed by its mark, degrees then minutes, as a
  // coordinate is written.
  auto mark = [this](const char* name, const char16_t* sign, int x) {
    auto* label = new QLabel(QString::fromUtf16(sign), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, 48, 10, 24);
    AlignText(label, Qt::AlignLeft | Qt::AlignTop);
  };
  // Each box ends one pixel before its mark (414 + 30 + 1 = 445), so the degrees box reads first
  // from the right and the minutes box after it; degrees take Tag 2 and minutes Tag 1, both at
  // most two digits.
  edtCord1 = NumberEdit(this, "edtCord1", 2, 2, 414, 48, 30);
  mark("lblTolDegree", u"\u00B0", 445);
  edtCord2 = NumberEdit(this, "edtCord2", 1, 2, 372, 48, 30);
  mark("lblTolMinute", u"\u2032", 403);
  Caption(this, "lblArz", "عرض جغرافیایی", QRect(262, 48, 104, 24));
  edtCord3 = NumberEdit(this, "edtCord3", 2, 2, 218, 48, 30);
  mark("lblArzDegree", u"\u00B0", 249);
  edtCord4 = NumberEdit(this, "edtCord4", 1, 2, 176, 48, 30);
  mark("lblArzMinute", u"\u2032", 207);
  Caption(this, "lblHeight", "ارتفاع", QRect(110, 48, 60, 24));
  // Height allows four digits and has Tag 0; the "m" label at its left gives the unit.
  edtHeight = NumberEdit(this, "edtHeight", 0, 4, 44, 48, 60);
  auto* metres = new QLabel(QStringLiteral("m"), this);
  metres->setObjectName(QStringLiteral("lblMetre"));
  metres->setGeometry(18, 48, 22, 24);
  // All four coordinate boxes share one key handler, which is given the box itself so the rule
  // acts on the right one.
  for (QLineEdit* e : {edtCord1, edtCord2, edtCord3, edtCord4})
    new TKeyPressFilter(e, [this, e](int& key) { edtCord2KeyPress(e, key); });
  new TKeyPressFilter(edtHeight, [this](int& key) { edtHeightKeyPress(key); });

  // The width adds one pixel of line per column, a frame of 2 and room for the always-shown
  // vertical scroll bar: 2 + 457 + 10 = 469, and with a 16-pixel scroll bar 485, centred at (578 -
  // 485) / 2 = 46.
  int gridWidth = 2;
  for (int w : ColumnWidths)
    gridWidth += w + 1;
  gridWidth += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int gridLeft = (578 - gridWidth) / 2;
  auto* headings = new TColumnHeadings(this, "imgHeadings",
                                       GridColumnHeadings(ColumnWidths, ColumnHeadings, StationGridCols), 11, true);
  // The headings image leaves out the scroll bar's width so that its column edges line up with the
  // cells beneath, which start at y 130, just under its 50 pixels.
  headings->setGeometry(gridLeft, 80, gridWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent), 50);

  stgStation = new TExtStringGrid(this);
  stgStation->setObjectName(QStringLiteral("stgStation"));
  stgStation->setLayoutDirection(Qt::LeftToRight);
  stgStation->setFont(formFont);
  stgStation->SetFixedCols(0);
  stgStation->SetFixedRows(0);
  stgStation->SetColCount(StationGridCols);
  stgStation->SetRowCount(StationGridRows);
  stgStation->SetDefaultRowHeight(20);
  for (int c = 0; c < StationGridCols; ++c)
    stgStation->SetColWidths(c, ColumnWidths[c]);
  stgStation->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing);
  stgStation->SetAlignHoriz(a_center);
  stgStation->SetAlignVert(a_middle);
  stgStation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stgStation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stgStation->setGeometry(gridLeft, 130, gridWidth, 328);
  // The delegate is set only on value columns 0..7; the month and day columns keep the grid's own
  // delegate, and stgStationSelectCell also turns editing off there.
  auto* cellDelegate = new TDayCellDelegate(stgStation, [this](int& key) { stgStationKeyPress(key); });
  for (int c = 0; c <= LastValueColumn; ++c)
    stgStation->setItemDelegateForColumn(c, cellDelegate);
  // When no editor is open, keys reach the same handler through the grid's own filter.
  new TKeyPressFilter(stgStation, [this](int& key) { stgStationKeyPress(key); });
  // Each move of the current cell updates goEditing for the new column; the invalid index that
  // CommitGridEdit sets in passing is skipped.
  connect(stgStation->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid()) stgStationSelectCell(current.column(), current.row());
          });

  auto button = [this](const char* name, int x, QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 470, 92, 34);
    b->setAutoDefault(false);
    b->setIcon(StandardIcon(this, icon));
    return b;
  };
  btnNew = button("btnNew", 472, QStyle::SP_FileIcon);
  btnOpen = button("btnOpen", 376, QStyle::SP_DirOpenIcon);
  btnSave = button("btnSave", 280, QStyle::SP_DialogSaveButton);
  btnPrint = button("btnPrint", 184, QStyle::SP_FileDialogDetailedView);
  btnPrint->setEnabled(false);
  btnExit = button("btnExit", 14, QStyle::SP_DialogCloseButton);
  connect(btnNew, &QPushButton::clicked, this, &TfmNStation::btnNewClick);
  connect(btnOpen, &QPushButton::clicked, this, &TfmNStation::btnOpenClick);
  connect(btnSave, &QPushButton::clicked, this, &TfmNStation::btnSaveClick);
  connect(btnExit, &QPushButton::clicked, this, &TfmNStation::btnExitClick);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setGeometry(118, 470, 40, 34);
  SpeedButton1->setIcon(StandardIcon(this, QStyle::SP_DialogOpenButton));
  SpeedButton1->setIconSize(QSize(24, 24));
  connect(SpeedButton1, &QToolButton::clicked, this, &TfmNStation::SpeedButton1Click);

  // FormCreate runs last, once the grid and the buttons it fills and captions exist.
  FormCreate();
}

// Writes the day and month labels once: months 1..MonthsInYear each give MonthDays[m] rows in
// turn, so day d of month m lands on row MonthDays[1] + ... + MonthDays[m-1] + d - 1. ClearStation
// never touches these two columns.
void TfmNStation::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("ایستگاه‌های هواشناسی", TextCode::BsFarsi));
  int row = 0;
  for (int m = 1; m <= MonthsInYear; ++m)
    for (int d = 1; d <= MonthDays[m]; ++d, ++row) {
      stgStation->SetCell(DayColumn, row, std::to_string(d));
      stgStation->SetCell(MonthColumn, row, PersianMonthNames[m]);
    }
  SetReportCaption(btnNew, "جدید");
  SetReportCaption(btnOpen, "باز کردن");
  SetReportCaption(btnSave, "ذخیره");
  SetReportCaption(btnExit, "خروج");
  SetReportCaption(btnPrint, "چاپ");
}

// Only a show the program asks for reloads the provinces and clears the form; a spontaneous show
// from the window system, such as a restore from minimized, keeps what was typed.
void TfmNStation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// F1 is handled here and not passed on to QDialog.
void TfmNStation::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    FormKeyDown(Qt::Key_F1);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmNStation::FormKeyDown(int Key) {
  if (Key == Qt::Key_F1) ShowHelpTopic(3);
}

// Rebuilds the province list from tbOstan in table order, First followed by RecordCount steps of
// Next, then clears the station; ClearStation selects item 0.
void TfmNStation::FormShow() {
  cmbOstan->ClearItems();
  TTable& ostan = fmDataModule->tbOstan;
  ostan.First();
  for (int i = 0, n = ostan.RecordCount(); i < n; ++i, ostan.Next())
    cmbOstan->AddItem(ostan.FieldByName("Name").AsString());
  ClearStation();
}

// Empties only the eight value columns, leaving the day and month labels, clears the position
// boxes and the name, puts the current cell on the first day's maximum temperature and returns
// focus to the province box.
void TfmNStation::ClearStation() {
  auto* model = static_cast<TExtGridModel*>(stgStation->model());
  for (int c = 0; c <= LastValueColumn; ++c)
    model->EmptyColumn(c);
  for (QLineEdit* e : {edtCord1, edtCord2, edtCord3, edtCord4, edtHeight})
    e->clear();
  pStationName->Clear();
  stgStation->SetCurrentCell(LastValueColumn, 0);
  cmbOstan->SetItemIndex(0);
  cmbOstan->setFocus();
}

void TfmNStation::btnNewClick() { ClearStation(); }

void TfmNStation::btnExitClick() { close(); }

void TfmNStation::CommitGridEdit() {
  // Leaving the current cell commits what its editor holds.
  const QModelIndex current = stgStation->currentIndex();
  // Setting an invalid index and then the old one again makes the view close the open editor,
  // which commits its text through the delegate; the current cell ends where it was.
  stgStation->setCurrentIndex(QModelIndex());
  stgStation->setCurrentIndex(current);
}

// Checks in a fixed order and stops at the first failure with a message and, where there is one,
// focus on the box or cell at fault: province chosen, name not blank, name not already stored,
// four coordinates in range, height a whole number, then every value cell a number.
bool TfmNStation::CheckStation() {
  TfmDataModule& dm = *fmDataModule;
  const std::string name = StripBlanks(pStationName->Text());
  if (cmbOstan->ItemIndex() < 0) {
    ShowMessage("استان را انتخاب کنید");
    return false;
  }
  if (name.empty()) {
    ShowMessage("نام ایستگاه را وارد کنید");
    pStationName->setFocus();
    return false;
  }
  // The chosen province is located first; tbmStation is then searched on eName with the name's
  // PersianSortKey, so two names with the same sort key count as the same station.
  dm.tbOstan.Locate("Name", Variant(cmbOstan->Text()));
  if (dm.tbmStation.Locate("eName", Variant(PersianSortKey(name)))) {
    ShowMessage("ایستگاهی با این نام در این استان ثبت شده است");
    return false;
  }
  for (QLineEdit* e : {edtCord1, edtCord2, edtCord3, edtCord4}) {
    int value = 0;
    const int tag = e->property("Tag").toInt();
    // The box's Tag tells CheckCoordText which range applies, and the same Tag picks the range
    // named in the message.
    switch (CheckCoordText(Latin(e->text()), tag, value)) {
      case TWholeCheck::Ok: break;
      case TWholeCheck::NotNumber:
        ShowMessage("عدد وارد شده معتبر نیست");
        e->setFocus();
        return false;
      case TWholeCheck::OutOfRange:
        ShowMessage(tag == 2 ? "مقدار باید بین 0 و 90 باشد" : "مقدار باید بین 0 و 60 باشد");
        e->setFocus();
        return false;
    }
  }
  int height = 0;
  if (!CheckHeightText(Latin(edtHeight->text()), height)) {
    ShowMessage("عدد وارد شده معتبر نیست");
    edtHeight->setFocus();
    return false;
  }
  // Goes row by row over columns 0..7; the first cell whose text PersianTextToFloat rejects
  // becomes the current cell, so the user lands on it.
  for (int r = 0; r < StationGridRows; ++r)
    for (int c = 0; c <= LastValueColumn; ++c) {
      try {
        PersianTextToFloat(stgStation->Cell(c, r));
      } catch (const EConvertError&) {
        ShowMessage("اطلاعات ایستگاه دارای خطا است");
        stgStation->SetCurrentCell(c, r);
        return false;
      }
    }
  return true;
}

// Builds the record from input that CheckStation has passed. Positions pack degrees and minutes as
// degrees * 100 + minutes: 51° 25′ is stored as 5125. Days are indexed from 1, day d coming from
// row d - 1; the name is cut to StationNameMaxLength after its blanks are stripped.
TStationRecord TfmNStation::BuildStationRecord() {
  TStationRecord r;
  r.OstCode = fmDataModule->tbOstan.Lookup("Name", Variant(cmbOstan->Text()), "OstCode").AsInteger();
  r.Name = StripBlanks(pStationName->Text()).substr(0, StationNameMaxLength);
  r.Height = PersianTextToInt(Latin(edtHeight->text()));
  r.Tol = PersianTextToInt(Latin(edtCord1->text())) * 100 + PersianTextToInt(Latin(edtCord2->text()));
  r.Arz = PersianTextToInt(Latin(edtCord3->text())) * 100 + PersianTextToInt(Latin(edtCord4->text()));
  for (int d = 1; d <= DaysInYear; ++d) {
    const int row = d - 1;
    TStationDay& v = r.Days[static_cast<size_t>(d)];
    v.TMax = PersianTextToFloat(stgStation->Cell(7, row));
    v.TMin = PersianTextToFloat(stgStation->Cell(6, row));
    v.RhMax = PersianTextToFloat(stgStation->Cell(5, row));
    v.RhMin = PersianTextToFloat(stgStation->Cell(4, row));
    v.Wind = PersianTextToFloat(stgStation->Cell(3, row));
    v.NN = PersianTextToFloat(stgStation->Cell(2, row));
    v.EPan = PersianTextToFloat(stgStation->Cell(1, row));
    v.Pe = PersianTextToFloat(stgStation->Cell(0, row));
  }
  return r;
}

// The record reaches AppendStation already scrambled by btnSaveClick.
void TfmNStation::SaveStation(const TStationRecord& scrambled) { AppendStation(*fmDataModule, scrambled); }

void TfmNStation::btnSaveClick() {
  // The cell being edited is committed first; otherwise its last typed value would be missed by
  // both the check and the record.
  CommitGridEdit();
  if (!CheckStation()) return;
  TStationRecord r = BuildStationRecord();
  // Scrambled in place, source and target being the same record, before it is stored.
  ScrambleStationData(r, r);
  // All 366 rows or none: after a failure the window stays open with what
  // was typed, for another try.
  // The days table's format holds some thousands of stations' years.
  if (!SaveAllOrNothing(
          [&] { SaveStation(r); },
          "ایستگاه ذخیره نشد زیرا روزهای آن دیگر در پوشه اطلاعات جا نمی‌گیرد؛ هیچ اطلاعاتی ثبت نشد"))
    return;
  // Only a successful save closes the window.
  close();
}

// The chooser's query is opened on the first province in tbOstan, whose code becomes
// CurrentOstCode for ReadStation; with no provinces the query stays closed and CurrentOstCode
// keeps its last value.
void TfmNStation::btnOpenClick() {
  TfmDataModule& dm = *fmDataModule;
  TQuery& q = dm.qryChooseStation;
  if (dm.tbOstan.RecordCount() > 0) {
    dm.tbOstan.First();
    CurrentOstCode = dm.tbOstan.FieldByName("OstCode").AsInteger();
    q.ParamByName("Param1").SetAsInteger(CurrentOstCode);
    q.Open();
  }
  // The query is closed whether the chooser returns or throws, and the exception then goes on.
  try {
    fmChoseStation->exec();
  } catch (...) {
    q.Close();
    throw;
  }
  q.Close();
  // -1 means no station was chosen.
  if (ChosenStCode == -1) return;
  TStationRecord r;
  if (!ReadStation(ChosenStCode, r)) return;
  // Stored data is unscrambled in place before it is shown, the reverse of btnSaveClick.
  UnscrambleStationData(r, r);
  ShowStation(r);
}

// Maps each read outcome to a message; the final return false covers any value outside the three
// listed.
bool TfmNStation::ReadStation(int code, TStationRecord& record) {
  switch (ReadStoredStation(*fmDataModule, CurrentOstCode, code, record)) {
    case TStationRead::Ok: return true;
    case TStationRead::NotFound: ShowMessage("ایستگاه پیدا نشد"); return false;
    case TStationRead::WrongDayCount: ShowMessage("اطلاعات روزانه این ایستگاه کامل نیست"); return false;
  }
  return false;
}

// Finds the province's name by code and selects the first combo item with that text; with no match
// the selection stays as it was. Tol / 100 and Tol % 100 undo the packing: 5125 shows as 51 and
// 25.
void TfmNStation::ShowStation(const TStationRecord& r) {
  const std::string province =
      fmDataModule->tbOstan.Lookup("OstCode", Variant(static_cast<int>(r.OstCode)), "Name").AsString();
  for (int i = 0; i < cmbOstan->ItemCount(); ++i)
    if (cmbOstan->Item(i) == province) {
      cmbOstan->SetItemIndex(i);
      break;
    }
  pStationName->SetText(r.Name);
  edtCord1->setText(QString::number(r.Tol / 100));
  edtCord2->setText(QString::number(r.Tol % 100));
  edtCord3->setText(QString::number(r.Arz / 100));
  edtCord4->setText(QString::number(r.Arz % 100));
  edtHeight->setText(QString::number(r.Height));
  ShowImportedDays(r);
  stgStation->SetCurrentCell(LastValueColumn, 0);
}

// Writes only the eight value columns, in the same column order in which BuildStationRecord reads
// them.
void TfmNStation::ShowImportedDays(const TStationRecord& r) {
  for (int d = 1; d <= DaysInYear; ++d) {
    const int row = d - 1;
    const TStationDay& v = r.Days[static_cast<size_t>(d)];
    stgStation->SetCell(7, row, FloatToPersianText(v.TMax));
    stgStation->SetCell(6, row, FloatToPersianText(v.TMin));
    stgStation->SetCell(5, row, FloatToPersianText(v.RhMax));
    stgStation->SetCell(4, row, FloatToPersianText(v.RhMin));
    stgStation->SetCell(3, row, FloatToPersianText(v.Wind));
    stgStation->SetCell(2, row, FloatToPersianText(v.NN));
    stgStation->SetCell(1, row, FloatToPersianText(v.EPan));
    stgStation->SetCell(0, row, FloatToPersianText(v.Pe));
  }
}

// Made at its first use and kept, so that it opens where it was left; a
// file dialog reads its folder and builds its views, which start-up need not
// wait for.
QFileDialog* TfmNStation::StationFileDialog() {
  // Returns the dialog made on an earlier call.
  if (opdlgStation) return opdlgStation;
  opdlgStation = new QFileDialog(this, QStringLiteral("Open Meteorology Station Data"));
  opdlgStation->setObjectName(QStringLiteral("opdlgStation"));
  opdlgStation->setNameFilter(QStringLiteral("Meteorology Station Data(*.dat)"));
  opdlgStation->setFileMode(QFileDialog::ExistingFile);
  opdlgStation->setAcceptMode(QFileDialog::AcceptOpen);
  // The Qt-built dialog is used, so its child widgets, such as the completer whose popup
  // SpeedButton1Click hides, can be found with findChildren.
  opdlgStation->setOption(QFileDialog::DontUseNativeDialog);
  opdlgStation->setLayoutDirection(Qt::LeftToRight);
  ShowPathsAndColumnsWhole(*opdlgStation);
  return opdlgStation;
}

void TfmNStation::SpeedButton1Click() {
  const int result = StationFileDialog()->exec();
  // The file-name completer's list is a window of its own: closing the
  // dialog on a completed name leaves it standing over the grid.
  for (QCompleter* completer : opdlgStation->findChildren<QCompleter*>())
    if (completer->popup()) completer->popup()->hide();
  // Goes on only when the dialog was accepted with a file selected.
  if (result != QDialog::Accepted || opdlgStation->selectedFiles().isEmpty()) return;
  ImportStationFile(opdlgStation->selectedFiles().first());
}

// Replaces only the day values; province, name, position and height stay as typed. An Ok result is
// taken to mean that lines holds at least DaysInYear entries, one per day, since lines[d - 1] is
// read without a check.
void TfmNStation::ImportStationFile(const QString& fileName) {
  std::vector<TImportLine> lines;
  // QFile::encodeName gives the path in the file system's 8-bit encoding for the std::string
  // reader.
  if (ReadStationImportFile(QFile::encodeName(fileName).toStdString(), lines) != TImportResult::Ok) {
    ShowMessage("اطلاعات فایل معتبر نیست");
    return;
  }
  TStationRecord r;
  for (int d = 1; d <= DaysInYear; ++d) {
    const TImportLine& l = lines[static_cast<size_t>(d - 1)];
    TStationDay& v = r.Days[static_cast<size_t>(d)];
    // The file gives rain before pan evaporation.
    v.TMax = l[0], v.TMin = l[1], v.RhMax = l[2], v.RhMin = l[3];
    v.Wind = l[4], v.NN = l[5], v.Pe = l[6], v.EPan = l[7];
  }
  ShowImportedDays(r);
}

// Editing is on for value columns 0..7 and off for month and day, so the labels can't be typed
// over; the options are set only when they change.
void TfmNStation::stgStationSelectCell(int ACol, int) {
  const TGridOptions options = stgStation->Options();
  const TGridOptions wanted = ACol <= LastValueColumn ? (options | goEditing) : (options & ~goEditing);
  if (wanted != options) stgStation->SetOptions(wanted);
}

// Applies to every key typed in the grid: digits pass through LatinDigit first, and '.' and '/'
// both pass on as '/'. Enter is consumed and moves the current cell to where StationGridEnterMove
// says. Backspace (8), Escape (27), '-' and digits pass unchanged, and any other key becomes 0,
// which drops it.
void TfmNStation::stgStationKeyPress(int& Key) {
  Key = LatinDigit(Key);
  if (Key == '.' || Key == '/') {
    Key = '/';
    return;
  }
  if (Key == 13) {
    // Enter is zeroed so that it is not typed into a cell; the cell stays put when
    // StationGridEnterMove returns false.
    Key = 0;
    int col = stgStation->Col(), row = stgStation->Row();
    if (StationGridEnterMove(col, row)) stgStation->SetCurrentCell(col, row);
    return;
  }
  // Esc goes on to btnExit, the window's cancel button.
  if (Key == 8 || Key == 27 || Key == '-' || (Key >= '0' && Key <= '9')) return;
  Key = 0;
}

void TfmNStation::cmbOstanKeyPress(int& Key) { KeyRules::EnterNext(Key, cmbOstan); }

// Shared by the four coordinate boxes; Sender is the box the key came in.
void TfmNStation::edtCord2KeyPress(QLineEdit* Sender, int& Key) { KeyRules::Whole(Key, Sender); }

void TfmNStation::edtHeightKeyPress(int& Key) { KeyRules::Whole(Key, edtHeight, true); }
