// ZEHKAN's main window as a person uses it: the three lists in Persian order,
// the output buttons only while a crop is chosen, print, preview, printer
// set-up, about and exit; the report cells of a crop; the report on paper.
#include "zehkan/ZehkanUnit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

#include "persian/text/PersianText.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/DirectPrinter.h"
#include "platform/report/ReportPrinter.h"
#include "tests/falakin/planning/PreviewToPdf.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/UserActions.h"
#include "tests/zehkan/ZehkanFolder.h"
#include "zehkan/About.h"
#include "zehkan/DataModule.h"
#include "zehkan/PrintForm.h"
#include "zehkan/Startup.h"

namespace {

using TData = TZehkanFolder::TData;
using zehkan::fmZEHKAN;

// Every test starts with the known tables and the program's four forms made fresh, and ends with
// all of them freed.
class ZehkanWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entered before the data module is made, so the module opens this folder's tables.
    folder.Enter();
    // In the program's own order: the main window before the tables.
    zehkan::fmZEHKAN = new zehkan::TfmZEHKAN();
    zehkan::fmDataModule = new zehkan::TfmDataModule();
    zehkan::fmPrint = new zehkan::TfmPrint();
    zehkan::fmAbout = new zehkan::TfmAbout(zehkan::fmZEHKAN);
    ShowWindow(fmZEHKAN);
  }
  void TearDown() override {
    zehkan::FreeZehkanForms();
    ReportPrinter().setOutputFileName(QString());
    StandInForTheMachinesPrinter({});
  }

  TnmComboBox* Combo(const char* name) { return Find<TnmComboBox>(fmZEHKAN, name); }
  std::vector<std::string> Items(const char* name) {
    std::vector<std::string> items;
    for (int i = 0; i < Combo(name)->ItemCount(); ++i)
      items.push_back(Combo(name)->Item(i));
    return items;
  }
  // The three output buttons must be enabled or disabled together; the test fails if they differ,
  // and print's state stands for all three.
  bool OutputsEnabled() {
    const bool print = Find<QPushButton>(fmZEHKAN, "btnPrint")->isEnabled();
    EXPECT_EQ(Find<QPushButton>(fmZEHKAN, "btnPreview")->isEnabled(), print);
    EXPECT_EQ(Find<QPushButton>(fmZEHKAN, "btnSetting")->isEnabled(), print);
    return print;
  }
  // What Print says in its message box; empty when it says nothing.
  QString SaidOnPrint() {
    QString said;
    // Every modal that opens is closed, so Print can never block the test; only a message box's
    // text is kept.
    WhenModalOpens box([&](QWidget* w) {
      if (auto* message = qobject_cast<QMessageBox*>(w)) said = message->text();
      w->close();
    });
    Click(fmZEHKAN, "btnPrint");
    return said;
  }
  // The file of the printer the printer set-up shows.
  QString SetUpPrinterFile() {
    QString file;
    AnswerModal(
        [&](QWidget* w) {
          // AnswerModal's first lambda handles the dialog that the second lambda's click opens.
          if (auto* dialog = qobject_cast<QPrintDialog*>(w)) file = dialog->printer()->outputFileName();
          w->close();
        },
        [&] { Click(fmZEHKAN, "btnSetting"); });
    return file;
  }
  // Picks the province, the plain and the crop by their names.
  void Choose(const char* ostan, const char* dasht, const char* plant) {
    // Order matters: picking a province refills the plains, and picking a plain refills the crops.
    // Each lookup therefore reads the list the previous pick produced.
    for (auto [combo, name] : {std::pair{"cmbOstan", ostan}, {"cmbDasht", dasht}, {"cmbPlant", plant}}) {
      const auto items = Items(combo);
      // List items hold Fa's bytes, so the wanted name is converted before the search.
      const auto at = std::find(items.begin(), items.end(), Fa(name));
      ASSERT_NE(at, items.end()) << name;
      PickItem(Combo(combo), static_cast<int>(at - items.begin()));
    }
  }

  // Initialized before SetUp runs, so the folder and its tables exist when SetUp enters it.
  TZehkanFolder folder{TData::Known};
};

TEST_F(ZehkanWindow, ListsFollowPersianOrderAndAProvinceWithoutPlainsDisablesTheOutputs) {
  // Persian order puts Isfahan first, then Tehran, then Qom, which is not the order of their codes
  // (1, 2, 3).
  EXPECT_EQ(Items("cmbOstan"), (std::vector<std::string>{Fa(kIsfahan), Fa(kTehran), Fa(kQom)}));
  auto* keys = Find<QListWidget>(fmZEHKAN, "tmplbxOstan");
  ASSERT_EQ(keys->count(), 3);
  EXPECT_FALSE(keys->isVisible());
  // Each province has a hidden list entry holding its sort key; index 1 belongs to Tehran.
  EXPECT_EQ(keys->item(1)->text().toLatin1().toStdString(), PersianSortKey(Fa(kTehran)));
  // The first of each list is chosen at the start: Isfahan, Borkhar, maize.
  EXPECT_EQ(Items("cmbDasht"), std::vector<std::string>{Fa(kBorkhar)});
  EXPECT_EQ(Combo("cmbPlant")->Text(), Fa(kMaize));
  EXPECT_TRUE(OutputsEnabled());

  // Index 2 is Qom, which has no plains. Both lower lists empty, no crop is chosen (index -1) and
  // the outputs are disabled.
  PickItem(Combo("cmbOstan"), 2);
  EXPECT_EQ(Combo("cmbOstan")->Text(), Fa(kQom));
  EXPECT_EQ(Combo("cmbDasht")->ItemCount(), 0);
  EXPECT_EQ(Combo("cmbPlant")->ItemCount(), 0);
  EXPECT_EQ(Combo("cmbPlant")->ItemIndex(), -1);
  EXPECT_FALSE(OutputsEnabled());

  PickItem(Combo("cmbOstan"), 1);
  EXPECT_EQ(Combo("cmbDasht")->Text(), Fa(kVaramin));
  // Tehran's first plain, Varamin, is chosen, and its crops follow Persian order: barley before
  // wheat.
  EXPECT_EQ(Items("cmbPlant"), (std::vector<std::string>{Fa(kBarley), Fa(kWheat)}));
  EXPECT_TRUE(OutputsEnabled());
}

TEST_F(ZehkanWindow, ReportCellsOfACrop) {
  struct Case {
    const char* what;
    const char* ostan;
    const char* dasht;
    const char* plant;
    std::map<int, std::string> cells;  // every other cell is empty
  };
  // Wheat traced: cell 0 holds the 30 days. Periods 1 to 3 fill cells 1 to 9 in threes (ETC, IR,
  // NI): 10/0/5, 20/0/0 and 30/0/7. Cells 10 to 12 hold the month totals 60, 0 and 5 + 7 = 12.
  // Periods 4 to 6 fill cells 13 to 21 with zeros. Cells 145 to 147 hold the season figures 60, 0
  // and 456, and cell 148 holds 4560.
  const Case cases[] = {
      {"periods 1-3 of the first month, then a month of zeros; season NI 456",
       kTehran,
       kVaramin,
       kWheat,
       {{0, "30"}, {1, "10"},  {2, "0"},  {3, "5"},   {4, "20"},   {5, "0"},   {6, "0"},     {7, "30"},    {8, "0"},
        {9, "7"},  {10, "60"}, {11, "0"}, {12, "12"}, {13, "0"},   {14, "0"},  {15, "0"},    {16, "0"},    {17, "0"},
        {18, "0"}, {19, "0"},  {20, "0"}, {21, "0"},  {145, "60"}, {146, "0"}, {147, "456"}, {148, "4560"}}},
      {"IDs 0, 37 and 38 have no cell; season figures cut to five characters",
       kTehran,
       kVaramin,
       kBarley,
       {{0, "40"},
        {139, "40"},
        {140, "41"},
        {141, "42"},
        {142, "40"},
        {143, "41"},
        {144, "42"},
        {145, "12345"},
        {146, "7"},
        {147, "12345"},
        {148, "12345"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the cells straight from the names, without any clicks; the basin name comes from the
    // plain's row.
    const zehkan::TPrintData p = fmZEHKAN->BuildPrintData(Fa(c.ostan), Fa(c.dasht), Fa(c.plant));
    ASSERT_EQ(p.Data.size(), 149u);
    // Every one of the 149 cells is checked, so a stray value in a cell the map leaves out fails
    // as well.
    for (int n = 0; n < 149; ++n) {
      const auto expected = c.cells.find(n);
      EXPECT_EQ(p.Data[n], expected == c.cells.end() ? std::string() : expected->second) << "cell " << n;
    }
    EXPECT_EQ(p.OstanName, Fa(c.ostan));
    EXPECT_EQ(p.DashtName, Fa(c.dasht));
    EXPECT_EQ(p.HozehName, Fa(kBasin));
    EXPECT_EQ(p.PlantName, Fa(c.plant));
  }
}

TEST_F(ZehkanWindow, PrintGoesStraightToTheChosenPrinterAndReadsBackOnePage) {
  QTemporaryDir dir;
  // FALAKIN_KEEP_TEST_FILES=1 keeps the report for a look.
  if (!qEnvironmentVariableIsEmpty("FALAKIN_KEEP_TEST_FILES")) {
    dir.setAutoRemove(false);
    std::printf("report in %s\n", qPrintable(dir.path()));
  }
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  // A PDF file stands in for the printer this machine lacks.
  StandInForTheMachinesPrinter(pdf);
  Choose(kIsfahan, kBorkhar, kMaize);
  // Records whether any modal opened at all and closes it.
  WhenModalOpens anyDialog([](QWidget* w) { w->close(); });
  Click(fmZEHKAN, "btnPrint");
  EXPECT_FALSE(anyDialog.Answered()) << "print asks nothing more";

  ASSERT_EQ(PdfPageCount(pdf), 1);
  const QString text = PdfText(pdf);
  for (const char* name : {kIsfahan, kBorkhar, kMaize, "گاوخونی"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << "\n" << text.toStdString();

  const auto words = PdfWords(pdf);
  auto at = [&](const char* number) {
    std::vector<QRectF> boxes;
    for (const TPdfWord& w : words)
      if (w.Text == PersianDigits(number)) boxes.push_back(w.Box);
    return boxes;
  };
  const double middle = PdfPageSize(pdf).width() * (30.0 + 80.0) / 210.0;  // between the halves
  // Month 1 on the right half, month 7 on the left, on the same row; ETC,
  // IR and NI from right to left.
  ASSERT_EQ(at("111").size(), 1u);
  ASSERT_EQ(at("444").size(), 1u);
  const QRectF etc1 = at("111")[0], ir1 = at("222")[0], ni1 = at("333")[0], etc7 = at("444")[0];
  EXPECT_GT(etc1.left(), middle);
  EXPECT_LT(etc7.right(), middle);
  EXPECT_NEAR(etc1.center().y(), etc7.center().y(), 2);
  EXPECT_GT(etc1.left(), ir1.right());
  EXPECT_GT(ir1.left(), ni1.right());
  // Month totals from the period cells, under their periods.
  for (const char* total : {"211", "322", "433"}) {
    ASSERT_EQ(at(total).size(), 1u) << total;
    EXPECT_GT(at(total)[0].left(), middle);
    EXPECT_GT(at(total)[0].top(), etc1.bottom());
  }
  // Periods 19 and 20 add up to month 7's totals on the left half: 444 + 1 = 445, 555 + 2 = 557
  // and 666 + 3 = 669.
  for (const char* total : {"445", "557", "669"}) {
    ASSERT_EQ(at(total).size(), 1u) << total;
    EXPECT_LT(at(total)[0].right(), middle);
  }
  // The season block at the foot of the page.
  for (const char* season : {"1000", "1200", "999", "9990"}) {
    ASSERT_EQ(at(season).size(), 1u) << season;
    EXPECT_GT(at(season)[0].top(), at("669")[0].bottom());
  }
  EXPECT_EQ(at("150").size(), 1u) << "the crop's days";
}

TEST_F(ZehkanWindow, PrintWithNoPrinterOnTheMachineSaysSo) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  ReportPrinter().setOutputFileName(QString());
  QString said;
  AnswerModal(
      [&](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        said = message->text();
        message->accept();
      },
      [&] { Click(fmZEHKAN, "btnPrint"); });
  EXPECT_TRUE(said.contains(QString::fromUtf8("چاپگر"))) << said.toStdString();
}

// Returns an empty array when the file cannot be opened.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ZehkanWindow, PrintAndTheSetUpLeaveAPdfSavedFromThePreviewAlone) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  QTemporaryDir dir;
  const QString saved = dir.filePath(QStringLiteral("wheat.pdf"));
  Choose(kTehran, kVaramin, kWheat);
  // The preview saves the wheat report to a file; its bytes are kept to check that the later Print
  // does not touch that file.
  AnswerModal([&](QWidget* preview) { PrintPreviewToPdf(preview, saved); }, [&] { Click(fmZEHKAN, "btnPreview"); });
  const QByteArray before = Bytes(saved);
  ASSERT_EQ(PdfPageCount(saved), 1);

  Choose(kIsfahan, kBorkhar, kMaize);
  // With no printer, Print only shows its message and writes nothing.
  EXPECT_EQ(SaidOnPrint(), QString::fromUtf8("چاپگری روی این رایانه نصب نشده است؛ گزارش چاپ نشد."));
  EXPECT_TRUE(Bytes(saved) == before) << "the preview's PDF was written over";

  AnswerModal(
      [&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The set-up must not offer the preview's file as a printer.
        EXPECT_TRUE(dialog->printer()->outputFileName().isEmpty()) << dialog->printer()->outputFileName().toStdString();
        EXPECT_EQ(Find<QComboBox>(dialog, "printers")->count(), 0) << "a file is no printer to choose";
        dialog->reject();
      },
      [&] { Click(fmZEHKAN, "btnSetting"); });
}

TEST_F(ZehkanWindow, PrintThatFailsSaysSoThenPrintAndItsSetUpMoveToThePrinterSetRight) {
  QTemporaryDir dir;
  // The folder in this path does not exist, so printing to it fails.
  const QString broken = dir.filePath(QStringLiteral("no such folder/report.pdf"));
  StandInForTheMachinesPrinter(broken);
  EXPECT_EQ(SetUpPrinterFile(), broken);
  EXPECT_EQ(SaidOnPrint(), QString::fromUtf8("چاپ گزارش انجام نشد."));

  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  StandInForTheMachinesPrinter(pdf);
  EXPECT_EQ(SetUpPrinterFile(), pdf);
  EXPECT_EQ(SaidOnPrint(), QString());
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

// The printer chosen in the set-up stays chosen when a print on it fails:
// the next print goes to it again, not to the machine's default printer.
TEST_F(ZehkanWindow, APrinterChosenInTheSetUpStaysChosenAfterAFailedPrint) {
  QTemporaryDir dir;
  const QString usual = dir.filePath(QStringLiteral("usual.pdf"));
  // Not ready at first: its folder comes later.
  const QString chosen = dir.filePath(QStringLiteral("later/chosen.pdf"));
  StandInForTheMachinesPrinters({usual, chosen});
  Choose(kIsfahan, kBorkhar, kMaize);
  AnswerModal(
      [&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Chosen is picked in the set-up and confirmed with OK, so the choice is kept.
        PickItem(dialog, "printers", chosen);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        Click(buttons->button(QDialogButtonBox::Ok));
      },
      [&] { Click(fmZEHKAN, "btnSetting"); });
  // The print goes to the chosen printer and fails because its folder is still missing.
  EXPECT_EQ(SaidOnPrint(), QString::fromUtf8("چاپ گزارش انجام نشد."));

  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("later")));
  // Once the folder exists the same choice prints. The usual printer's file never being created
  // shows that the failure did not bring back the default printer.
  EXPECT_EQ(SaidOnPrint(), QString());
  EXPECT_EQ(PdfPageCount(chosen), 1);
  EXPECT_FALSE(QFile::exists(usual)) << "printed on the machine's default printer";
}

TEST_F(ZehkanWindow, PreviewSetUpAboutAndExitOpenTheirWindows) {
  Choose(kTehran, kVaramin, kWheat);
  AnswerModal(
      [](QWidget* w) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(w), nullptr);
        w->close();
      },
      [&] { Click(fmZEHKAN, "btnPreview"); });
  // The report form has a child named qrPrintIrr.
  EXPECT_EQ(zehkan::fmPrint->findChild<QObject*>(QStringLiteral("qrPrintIrr"))->objectName(), "qrPrintIrr");

  QTemporaryDir dir;
  const QString printer = dir.filePath(QStringLiteral("printer.pdf"));
  StandInForTheMachinesPrinter(printer);
  AnswerModal(
      [&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->printer()->outputFileName(), printer) << "the printer Print prints on";
        dialog->reject();
      },
      [&] { Click(fmZEHKAN, "btnSetting"); });

  // The about window opens at the top of its picture, however it was left.
  QScrollBar* bar = zehkan::fmAbout->ScrollBox1->verticalScrollBar();
  // The picture label matches its pixmap's size, so the scroll box, not the label, handles the
  // overflow.
  EXPECT_EQ(zehkan::fmAbout->Image1->size(), zehkan::fmAbout->Image1->pixmap().size()) << "no part of it is cut";
  ASSERT_GT(bar->maximum(), 0) << "the picture is taller than the window";
  // Scrolled to the bottom first, so a reading of 0 when the window opens shows that it was reset.
  bar->setValue(bar->maximum());
  int shownAt = -1;
  AnswerModal(
      [&](QWidget* w) {
        EXPECT_EQ(w, zehkan::fmAbout);
        shownAt = bar->value();
        w->close();
      },
      [&] { Click(fmZEHKAN, "btnAbout"); });
  EXPECT_EQ(shownAt, 0);

  // The click is queued to run inside exec(). The 5-second timer ends the loop with 99, so an exit
  // that does nothing fails the test instead of hanging it.
  QTimer::singleShot(0, [&] { Click(fmZEHKAN, "btnExit"); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QCoreApplication::exec(), 0) << "exit ends the message loop";
}

}  // namespace
