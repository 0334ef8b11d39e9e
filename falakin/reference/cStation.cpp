/*
 * A dialog for picking one stored climate station: first a province in the combo box, then a
 * station row in the grid. Each show the program asks for refills the province list from tbOstan
 * and selects its first entry. Each province change reopens qryChooseStation with that province's
 * OstCode and rebuilds the grid from the query. OK or a double-click moves the query to the StCode
 * of the current grid row, stores it in ChosenStCode and accepts. Cancel stores -1. All tables and
 * the query come from the global fmDataModule.
 */
#include "falakin/reference/cStation.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "falakin/data/DataModl.h"
#include "falakin/data/Func.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/FarsiCap.h"
#include "platform/persianpack/nm_list.h"

TfmChoseStation* fmChoseStation = nullptr;

TfmChoseStation::TfmChoseStation(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmChoseStation"));
  setFixedSize(367, 353);
  setLayoutDirection(Qt::RightToLeft);

  const QFont iranSystem = IranSystemFont();

  cmbOstan = new TnmComboBox(this);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setGeometry(20, 14, 327, 26);
  cmbOstan->setFont(iranSystem);
  connect(cmbOstan, &TnmComboBox::Change, this, &TfmChoseStation::nmComboBox1Change);

  dbgStation = new QTableWidget(0, 1, this);
  dbgStation->setObjectName(QStringLiteral("dbgStation"));
  dbgStation->setGeometry(20, 50, 327, 240);
  dbgStation->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgStation->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgStation->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgStation->horizontalHeader()->setStretchLastSection(true);
  dbgStation->verticalHeader()->setDefaultSectionSize(22);
  dbgStation->verticalHeader()->setFixedWidth(14);  // the row indicator
  dbgStation->setFont(iranSystem);
  QFont titleFont(QStringLiteral("IPT.Lotus"));
  titleFont.setPixelSize(32);
  titleFont.setBold(true);
  dbgStation->horizontalHeader()->setFont(titleFont);
  dbgStation->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background-color: navy; color: yellow; }"));
  connect(dbgStation, &QTableWidget::cellDoubleClicked, this, &TfmChoseStation::dbgStationDblClick);
  // The indicator column marks the current row, as a data grid's does;
  // numbering the rows would say nothing about the station.
  connect(dbgStation, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    // previous is -1 when no cell was current, and verticalHeaderItem then returns no item. So
    // only a marker that exists is cleared.
    if (QTableWidgetItem* was = dbgStation->verticalHeaderItem(previous)) was->setText(QString());
    if (QTableWidgetItem* now = dbgStation->verticalHeaderItem(row)) now->setText(QStringLiteral("\u25C0"));
  });

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(232, 305, 115, 34);
  btnOK->setDefault(true);
  btnOK->setEnabled(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmChoseStation::btnOKClick);

  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(20, 305, 115, 34);
  btnCancel->setAutoDefault(false);
  connect(btnCancel, &QPushButton::clicked, this, &TfmChoseStation::btnCancelClick);

  // Captions are set once, at construction. The lists are refilled on each show instead.
  FormCreate();
}

void TfmChoseStation::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("انتخاب ایستگاه", TextCode::BsFarsi));
  SetReportCaption(btnOK, "تأیید");
  SetReportCaption(btnCancel, "انصراف");
  auto* title = new QTableWidgetItem(Drawn(fromUnicode("نام ایستگاه", TextCode::Ipt), TextCode::Ipt));
  title->setTextAlignment(Qt::AlignCenter);
  dbgStation->setHorizontalHeaderItem(0, title);
}

void TfmChoseStation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window. Only
  // shows the program asks for refill the lists, so a restore keeps the user's selection.
  if (!event->spontaneous()) FormShow();
}

void TfmChoseStation::FormShow() {
  // Closing by the title bar or Esc must read as a cancel, never as the
  // station chosen at an earlier showing.
  ChosenStCode = -1;
  cmbOstan->ClearItems();
  TTable& ostan = fmDataModule->tbOstan;
  ostan.First();
  for (int i = 0, n = ostan.RecordCount(); i < n; ++i, ostan.Next())
    cmbOstan->AddItem(ostan.FieldByName("Name").AsString());
  // With no provinces the combo box stays empty, and ShowProvinceStations clears the grid on its
  // empty-table branch.
  cmbOstan->SetItemIndex(0);
  ShowProvinceStations(cmbOstan->Text());
}

void TfmChoseStation::nmComboBox1Change() { ShowProvinceStations(cmbOstan->Text()); }

void TfmChoseStation::ShowProvinceStations(const std::string& name) {
  TfmDataModule& dm = *fmDataModule;
  if (dm.tbOstan.RecordCount() == 0) {
    dbgStation->setRowCount(0);
    btnOK->setEnabled(false);
    return;
  }
  // The province is looked up by the PersianSortKey of its shown name, not by the name itself.
  dm.tbOstan.FindKey({Variant(PersianSortKey(name))});
  CurrentOstCode = dm.tbOstan.FieldByName("OstCode").AsInteger();
  TQuery& q = dm.qryChooseStation;
  // The query is closed before Param1 is set, so Open runs it again for the new province.
  q.Close();
  q.ParamByName("Param1").SetAsInteger(CurrentOstCode);
  q.Open();
  FillGridFromQuery();
  // OK, and through its enabled state also a double-click, works only when the province has at
  // least one station.
  btnOK->setEnabled(q.RecordCount() > 0);
}

void TfmChoseStation::FillGridFromQuery() {
  // Clearing first removes the previous province's rows, so a query that is not active leaves the
  // grid empty.
  dbgStation->setRowCount(0);
  TQuery& q = fmDataModule->qryChooseStation;
  if (!q.Active()) return;
  dbgStation->setRowCount(q.RecordCount());
  int row = 0;
  for (q.First(); !q.Eof(); q.Next(), ++row) {
    auto* item = new QTableWidgetItem(Drawn(q.FieldByName("Name").AsString(), TextCode::IranSystem));
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(Qt::blue);
    // StCode is stored in the item's UserRole, so CurrentStCode can find the row in the query even
    // when two stations share a name.
    item->setData(Qt::UserRole, q.FieldByName("StCode").AsInteger());
    dbgStation->setItem(row, 0, item);
    dbgStation->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
  }
  // The query goes back to its first row, which matches row 0, made current just below.
  q.First();
  if (row > 0) dbgStation->setCurrentCell(0, 0);
}

int32_t TfmChoseStation::CurrentStCode() {
  TQuery& q = fmDataModule->qryChooseStation;
  // The query follows the grid's current row, as a data-aware grid moves it.
  const int row = dbgStation->currentRow();
  // With no current row the query stays where it is, which after FillGridFromQuery is its first
  // row.
  if (row >= 0 && dbgStation->item(row, 0))
    q.Locate("StCode", Variant(dbgStation->item(row, 0)->data(Qt::UserRole).toInt()));
  return q.FieldByName("StCode").AsInteger();
}

void TfmChoseStation::btnOKClick() {
  ChosenStCode = CurrentStCode();
  accept();
}

void TfmChoseStation::dbgStationDblClick() {
  // This is the same condition OK is enabled by, so a double-click does nothing while the province
  // has no stations.
  if (!btnOK->isEnabled()) return;
  ChosenStCode = CurrentStCode();
  accept();
}

void TfmChoseStation::btnCancelClick() {
  ChosenStCode = -1;
  reject();
}
