#include "falakin/reference/NStation.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "falakin/reference/AppendGuard.h"
#include "falakin/reference/PrintStation.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/reference/StationStore.h"
#include "falakin/reference/cStation.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/QtTranslation.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportBand.h"
#include "tests/falakin/reference/ReferenceGui.h"
#include "tests/support/FolderHeldElsewhere.h"
#include "tests/support/KilledAtStep.h"
#include "tests/support/TableFiles.h"

namespace {

int ItemOf(const TnmComboBox* combo, const std::string& name) {
  for (int i = 0; i < combo->ItemCount(); ++i)
    if (combo->Item(i) == name) return i;
  return -1;
}

class NStation : public ::testing::Test {
 protected:
  void SetUp() override {
    fmChoseStation = new TfmChoseStation;
    fm = new TfmNStation;
    ShowForTest(fm);
  }
  void TearDown() override {
    delete fm;
    delete fmChoseStation;
    fmChoseStation = nullptr;
  }

  int ProvinceIndex(const char* name) { return ItemOf(fm->cmbOstan, Fa(name)); }

  // A station as a person types it: Tehran, a name, position and height,
  // and three values of the grid; every other cell stays empty.
  void TypeStation(const std::string& name, const char* province = "تهران") {
    PickItem(fm, "cmbOstan", ProvinceIndex(province));
    fm->pStationName->SetText(name);
    fm->edtCord1->setText("51");
    fm->edtCord2->setText("60");
    fm->edtCord3->setText("90");
    fm->edtCord4->setText("7");
    fm->edtHeight->setText("-28");
    fm->stgStation->SetCell(7, 0, "31/5");    // TMax of day 1
    fm->stgStation->SetCell(0, 364, "12");    // rain of day 365
    fm->stgStation->SetCell(1, 100, "6/25");  // pan evaporation of day 101
  }

  // The stations of a province as stored now, by name.
  std::vector<std::pair<std::string, int>> Stations(TfmDataModule& dm, const char* province) {
    std::vector<std::pair<std::string, int>> out;
    dm.tbOstan.FindKey({Variant(PersianSortKey(Fa(province)))});
    for (dm.tbmStation.First(); !dm.tbmStation.Eof(); dm.tbmStation.Next())
      out.emplace_back(dm.tbmStation.FieldByName("Name").AsString(), dm.tbmStation.FieldByName("StCode").AsInteger());
    return out;
  }

  TReferenceFolder folder;
  TMessages messages;
  TfmNStation* fm = nullptr;
};

// Keys go where the focus is, as when a person types: into the cell
// editor once the first key has opened it.
void TypeKeys(QWidget* start, const char* keys) {
  start->setFocus();
  for (const char* k = keys; *k; ++k) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
    QTest::keyClick(target, *k);
  }
}

// The columns of `area` that hold ink, from the first such to the last:
// what a text drawn there looks like from left to right, whatever its font.
std::vector<bool> InkColumns(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ++counts[image.pixel(x, y)];
  const QColor background(std::max_element(counts.cbegin(), counts.cend()).key());
  std::vector<bool> columns;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool ink = false;
    for (int y = area.top(); y <= area.bottom() && !ink; ++y) {
      const QColor c(image.pixel(x, y));
      ink = std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                      std::abs(c.blue() - background.blue())}) >= 96;
    }
    columns.push_back(ink);
  }
  const auto first = std::find(columns.begin(), columns.end(), true);
  const auto last = std::find(columns.rbegin(), columns.rend(), true).base();
  return first < last ? std::vector<bool>(first, last) : std::vector<bool>();
}

// The text of a combo box as it stands on the screen, beside its icon.
std::vector<bool> ComboTextInk(QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  text.setLeft(text.left() + combo->iconSize().width() + 4);
  return InkColumns(combo->grab().toImage(), text);
}

// A text as a painter draws it in a paragraph of the given direction.
std::vector<bool> DrawnInk(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setLayoutDirection(direction);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, text);
  painter.end();
  return InkColumns(image, image.rect());
}

// How far two rows of ink columns are apart, column by column.
size_t Unlike(const std::vector<bool>& a, const std::vector<bool>& b) {
  size_t differing = std::max(a.size(), b.size()) - std::min(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

bool HasLatinLetter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x80; });
}

std::string DatFile(const QTemporaryDir& dir, const char* name, const std::string& text) {
  const std::string path = (dir.path() + "/" + name).toStdString();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string Year(int lines, bool finalEnd, const std::string& day1 = "30.5 15 80 30 2.5 0.75 4 9.5") {
  std::string t = "Mehrabad 1991\n" + day1;
  for (int d = 2; d <= lines; ++d)
    t += "\n20 10 70 30 2 0.5 0 5";
  if (finalEnd) t += "\n";
  return t;
}

// The lines of the heading that stands over grid column `column`.
std::string HeadingOver(TfmNStation* fm, int column) {
  auto* headings = fm->findChild<TColumnHeadings*>(QStringLiteral("imgHeadings"));
  if (!headings) return "no headings";
  QTableView* grid = fm->stgStation;
  const int mid = grid->columnViewportPosition(column) + grid->columnWidth(column) / 2;
  const int x = grid->viewport()->mapTo(fm, QPoint(mid, 0)).x() - headings->mapTo(fm, QPoint(0, 0)).x();
  for (const TColumnHeading& h : headings->Columns())
    if (x >= h.left && x < h.left + h.width) {
      std::string lines;
      for (const char* line : h.lines)
        lines += std::string(line) + " ";
      return lines;
    }
  return "no heading";
}

// Sunshine is stored as the fraction n/N and the wind as measured at 10 m;
// headings in hours would have hours typed, which the ET0 methods misread.
TEST_F(NStation, SunshineAndWindColumnsAreHeadedWithWhatTheyHold) {
  const std::string sunshine = HeadingOver(fm, 2), wind = HeadingOver(fm, 3);
  EXPECT_NE(sunshine.find("n/N"), std::string::npos) << sunshine;
  EXPECT_NE(sunshine.find("نسبی"), std::string::npos) << sunshine;
  EXPECT_EQ(sunshine.find("ساعات"), std::string::npos) << sunshine;
  EXPECT_NE(wind.find("۱۰ متری"), std::string::npos) << wind;
  EXPECT_NE(wind.find("m/s"), std::string::npos) << wind;
  EXPECT_NE(HeadingOver(fm, 7).find("°C"), std::string::npos);

  // The station report heads the same two fields alike, on every page.
  TfmPrintStation report;
  const QString shots = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
  if (!shots.isEmpty()) report.QuickRep2->SaveAsPdf(shots + QStringLiteral("/station-report.pdf"));
  for (auto [field, words] : {std::pair{"E", "باد ۱۰ متری"}, std::pair{"F", "آفتابی نسبی"}}) {
    double left = -1;
    for (TQRBand* band : report.QuickRep2->Bands())
      for (TQRPrintable* e : band->Elements())
        if (auto* text = qobject_cast<TQRDBText*>(e); text && text->DataField == field) left = text->Geometry.left();
    ASSERT_GE(left, 0) << field;
    for (const char* prefix : {"hlbl", "tlbl"}) {
      std::string caption = "no label";
      for (int n = 1; n <= 9; ++n) {
        TQRLabel* label = report.QuickRep2->FindLabel(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n));
        if (label && std::abs(label->Geometry.left() - left) < 0.01)
          caption = LogicalText(label->Caption(), TextCode::Ipt);
      }
      EXPECT_EQ(caption, words) << prefix << " over " << field;
    }
  }
}

// "°C" under a temperature heading reads left to right: the ink at the
// unit's left end is the small degree sign, not the full height of the C.
TEST_F(NStation, TemperatureUnitReadsDegreeSignFirst) {
  auto* headings = fm->findChild<TColumnHeadings*>(QStringLiteral("imgHeadings"));
  ASSERT_NE(headings, nullptr);
  const TColumnHeading& tmax = headings->Columns()[7];
  ASSERT_EQ(std::string(tmax.lines.back()), "°C");
  const QImage image = headings->grab().toImage();
  // The last of three lines of the heading, as the picture lays them out.
  const int lineHeight = 11 + 5, top = (headings->height() - 3 * lineHeight) / 2 + 2 * lineHeight;
  auto ink = [&](int x, int y) { return qRed(image.pixel(x, y)) > 120 && qBlue(image.pixel(x, y)) < 110; };
  auto rows = [&](int fromX, int toX) {
    int first = image.height(), last = -1;
    for (int y = top; y < top + lineHeight; ++y)
      for (int x = fromX; x < toX; ++x)
        if (ink(x, y)) first = std::min(first, y), last = std::max(last, y);
    return last - first + 1;
  };
  int leftmost = tmax.left + tmax.width;
  for (int x = tmax.left + tmax.width - 2; x >= tmax.left; --x)
    if (rows(x, x + 1) > 0) leftmost = x;
  ASSERT_LT(leftmost, tmax.left + tmax.width);
  EXPECT_LT(2 * rows(leftmost, leftmost + 2), rows(tmax.left, tmax.left + tmax.width - 2))
      << "the unit's left end is as tall as the whole unit";
}

TEST_F(NStation, TypedStationIsStoredWithEmptyCellsAsZeroAndReadsBack) {
  const std::string typed = fromUnicode("شهر ری", TextCode::IranSystem);
  TypeStation(typed);
  Click(fm, "btnSave");
  ASSERT_TRUE(messages.persian.empty()) << "refused";
  EXPECT_FALSE(fm->isVisible());

  auto next = folder.Reopen();
  const auto stations = Stations(*next, "تهران");
  ASSERT_EQ(stations.size(), 3u);
  int code = -1;
  for (const auto& [name, c] : stations)
    if (name == StripBlanks(typed)) code = c;
  ASSERT_GE(code, 0) << "stored without its blanks";
  TStationRecord r;
  ASSERT_EQ(ReadStoredStation(*next, OstCodeOf(*next, "تهران"), code, r), TStationRead::Ok);
  UnscrambleStationData(r, r);
  EXPECT_EQ(r.Tol, 5160);
  EXPECT_EQ(r.Arz, 9007);
  EXPECT_EQ(r.Height, -28);
  EXPECT_NEAR(r.Days[1].TMax, 31.5, 1e-9);
  EXPECT_NEAR(r.Days[365].Pe, 12, 1e-9);
  EXPECT_NEAR(r.Days[101].EPan, 6.25, 1e-9);
  EXPECT_NEAR(r.Days[1].TMin, 0, 1e-9) << "an empty cell is 0";
  EXPECT_NEAR(r.Days[200].RhMax, 0, 1e-9);
}

TEST_F(NStation, HeadChecksRefuseWithTheFocusOnTheField) {
  struct Case {
    const char* what;
    const char* edit;
    const char* text;
    std::string message;
  } const cases[] = {
      {"minutes 61", "edtCord2", "61", Msg("مقدار باید بین 0 و 60 باشد")},
      {"degrees 91", "edtCord3", "91", Msg("مقدار باید بین 0 و 90 باشد")},
      {"latitude minutes 61", "edtCord4", "61", Msg("مقدار باید بین 0 و 60 باشد")},
      {"empty degrees", "edtCord1", "", Msg("عدد وارد شده معتبر نیست")},
      {"height not a number", "edtHeight", "1-2", Msg("عدد وارد شده معتبر نیست")},
  };
  for (const Case& c : cases) {
    Click(fm, "btnNew");
    messages.Clear();
    TypeStation(Fa("ورامین"));
    Find<QLineEdit>(fm, c.edit)->setText(c.text);
    Click(fm, "btnSave");
    EXPECT_EQ(messages.Last(), c.message) << c.what;
    EXPECT_EQ(fm->focusWidget(), Child<QWidget>(fm, c.edit)) << c.what;
    EXPECT_TRUE(fm->isVisible()) << c.what;
  }

  Click(fm, "btnNew");
  messages.Clear();
  TypeStation("  ");
  Click(fm, "btnSave");
  EXPECT_EQ(messages.Last(), Msg("نام ایستگاه را وارد کنید"));
  EXPECT_EQ(fm->focusWidget(), fm->pStationName);

  // A station of the same name in the same province, blanks aside.
  messages.Clear();
  TypeStation(" " + Fa("کرج") + " ");
  Click(fm, "btnSave");
  EXPECT_EQ(messages.Last(), Msg("ایستگاهی با این نام در این استان ثبت شده است"));

  messages.Clear();
  TypeStation(Fa("ورامین"));
  fm->stgStation->SetCell(4, 200, "1/2/3");
  Click(fm, "btnSave");
  EXPECT_EQ(messages.Last(), Msg("اطلاعات ایستگاه دارای خطا است"));
  EXPECT_EQ(fm->stgStation->Col(), 4);
  EXPECT_EQ(fm->stgStation->Row(), 200);
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 2u) << "nothing stored";
}

TEST_F(NStation, ImportFileTable) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    std::string text;
    bool accepted;
  } const cases[] = {
      {"365 lines with a final line end", Year(365, true), true},
      {"365 lines without one", Year(365, false), true},
      {"a 366th line, empty", Year(365, true) + "\n", false},
      {"nine numbers on a line", Year(365, true, "30.5 15 80 30 2.5 0.75 4 9.5 777"), true},
      {"a decimal comma", Year(365, true, "30,5 15 80 30 2.5 0.75 4 9.5"), false},
      {"364 lines", Year(364, true), false},
  };
  for (const Case& c : cases) {
    Click(fm, "btnNew");
    fm->stgStation->SetCell(7, 0, "1");  // typed before the import
    messages.Clear();
    const std::string path = DatFile(dir, "station.dat", c.text);
    AnswerModal(
        [&](QWidget* dialog) {
          auto* files = qobject_cast<QFileDialog*>(dialog);
          ASSERT_NE(files, nullptr);
          EXPECT_EQ(files->windowTitle(), QStringLiteral("Open Meteorology Station Data"));
          files->selectFile(QString::fromStdString(path));
          QMetaObject::invokeMethod(files, "accept");
        },
        [&] { Click(fm, "SpeedButton1"); });
    if (c.accepted) {
      EXPECT_TRUE(messages.persian.empty()) << c.what;
      EXPECT_EQ(fm->stgStation->Cell(7, 0), "30/5") << c.what;
      EXPECT_EQ(fm->stgStation->Cell(6, 0), "15") << c.what;
      // The file gives rain before pan evaporation; the grid the other way.
      EXPECT_EQ(fm->stgStation->Cell(0, 0), "4") << c.what;
      EXPECT_EQ(fm->stgStation->Cell(1, 0), "9/5") << c.what;
      EXPECT_EQ(fm->stgStation->Cell(1, 364), "5") << c.what;
    } else {
      EXPECT_EQ(messages.Last(), Msg("اطلاعات فایل معتبر نیست")) << c.what;
      EXPECT_EQ(fm->stgStation->Cell(7, 0), "1") << c.what << ": the grid keeps what it held";
      EXPECT_EQ(fm->stgStation->Cell(6, 0), "") << c.what;
    }
  }
  // The imported year is stored like a typed one.
  messages.Clear();
  TypeStation(Fa("ورامین"));
  fm->stgStation->SetCell(7, 0, "30/5");
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty()) << LogicalText(messages.Last(), TextCode::BsFarsi);
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 3u);
}

// The import's dialog, as Qt's Persian translation shows it, in the folder
// the program runs in, over its Data folder and a station file: the
// folder box reads the path as it is written, the columns are headed and
// typed in Persian, and the dates stand whole in their column at the
// dialog's size.
TEST_F(NStation, ImportDialogReadsThePathAndShowsItsColumnsWhole) {
  if (!InstallPersianQtTranslation()) GTEST_SKIP() << "Qt's Persian translation is not installed";
  const QDir runFolder = QDir::current();
  std::ofstream(runFolder.filePath("station.dat").toStdString()) << Year(365, true);
  AnswerModal(
      [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Open Meteorology Station Data"));
        EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("Meteorology Station Data(*.dat)")});
        // It opens where the last file dialog of the program was left.
        files->setDirectory(runFolder);
        auto* details = Find<QTreeView>(files, "treeView");
        QAbstractItemModel* model = details->model();
        const auto cell = [&](int row, int column) {
          return model->index(row, column, details->rootIndex()).data().toString();
        };
        // The folder is read, and each entry's type and date found, away
        // from the dialog's thread.
        const bool read = QTest::qWaitFor([&] {
          const int rows = model->rowCount(details->rootIndex());
          bool whole = rows > 1;
          for (int row = 0; row < rows; ++row)
            whole = whole && !cell(row, 2).isEmpty() && !cell(row, 3).isEmpty();
          return whole;
        });
        ASSERT_TRUE(read) << "the run folder's entries";
        QCoreApplication::processEvents();

        auto* lookIn = Find<QComboBox>(files, "lookInCombo");
        EXPECT_EQ(lookIn->currentText(), runFolder.path());
        // Its leading "/" has no direction of its own: the path turned round
        // reads "tmp/.../".
        const std::vector<bool> shown = ComboTextInk(lookIn);
        const size_t fromLeft = Unlike(shown, DrawnInk(runFolder.path(), lookIn->font(), Qt::LeftToRight));
        const size_t turned = Unlike(shown, DrawnInk(runFolder.path(), lookIn->font(), Qt::RightToLeft));
        EXPECT_LT(fromLeft, turned) << "the path as drawn";

        QHeaderView* header = details->header();
        for (int column = 0; column < header->count(); ++column) {
          const QString heading = model->headerData(column, Qt::Horizontal).toString();
          EXPECT_FALSE(HasLatinLetter(heading)) << heading.toStdString();
        }
        // The item's text with the margins the view leaves either side.
        const int margin = details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1;
        const int rows = model->rowCount(details->rootIndex());
        for (int row = 0; row < rows; ++row) {
          const QString name = cell(row, 0);
          const bool folder = QFileInfo(runFolder.filePath(name)).isDir();
          EXPECT_EQ(cell(row, 2), folder ? QStringLiteral("پوشه") : QStringLiteral("پرونده")) << name.toStdString();
          const int needed = details->fontMetrics().horizontalAdvance(cell(row, 3)) + 2 * margin;
          EXPECT_LE(needed, header->sectionSize(3)) << cell(row, 3).toStdString();
        }
        EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSize(3), details->viewport()->width())
            << "the date column within the dialog";
        files->reject();
      },
      [&] { Click(fm, "SpeedButton1"); });
  EXPECT_TRUE(messages.persian.empty());
}

TEST_F(NStation, KeyFiltersAndEnter) {
  fm->edtCord1->setFocus();
  QTest::keyClicks(fm->edtCord1, "4a-.5");
  EXPECT_EQ(fm->edtCord1->text(), "45");
  QTest::keyClicks(fm->edtHeight, "-1x2");
  EXPECT_EQ(fm->edtHeight->text(), "-12");
  fm->edtCord2->setFocus();
  QTest::keyClick(fm->edtCord2, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(fm->focusWidget(), fm->edtCord3) << "Enter moves on";
  EXPECT_EQ(fm->edtCord2->text(), "");

  // The grid: "." types the decimal sign "/", letters are dropped, Enter
  // runs from TMax leftwards and on to the next row.
  fm->stgStation->setFocus();
  fm->stgStation->SetCurrentCell(7, 3);
  TypeKeys(fm->stgStation, "2x.5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(fm->stgStation->Cell(7, 3), "2/5");
  EXPECT_EQ(fm->stgStation->Col(), 6);
  EXPECT_EQ(fm->stgStation->Row(), 3);
  fm->stgStation->SetCurrentCell(0, 3);
  QTest::keyClick(fm->stgStation, Qt::Key_Return);
  EXPECT_EQ(fm->stgStation->Col(), 7);
  EXPECT_EQ(fm->stgStation->Row(), 4);
  fm->stgStation->SetCurrentCell(0, 364);
  QTest::keyClick(fm->stgStation, Qt::Key_Return);
  EXPECT_EQ(fm->stgStation->Col(), 0);
  EXPECT_EQ(fm->stgStation->Row(), 364);
  // Day and month columns are not typed in.
  fm->stgStation->SetCurrentCell(9, 10);
  TypeKeys(fm->stgStation, "7");
  EXPECT_EQ(fm->stgStation->Cell(9, 10), "11");

  // Esc is the window's cancel key wherever it is typed.
  for (QWidget* w : {static_cast<QWidget*>(fm->stgStation), static_cast<QWidget*>(fm->edtCord1)}) {
    ShowForTest(fm);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(fm->isVisible()) << w->objectName().toStdString();
  }
}

TEST_F(NStation, OpenedStationSavedAgainIsADuplicateInItsProvinceOnly) {
  // Open Karaj through the chooser: first province (Isfahan) shown, then
  // Tehran chosen, then its second station in collation order.
  AnswerModal(
      [&](QWidget* w) {
        auto* chooser = qobject_cast<TfmChoseStation*>(w);
        ASSERT_NE(chooser, nullptr);
        PickItem(chooser, "cmbOstan", ItemOf(chooser->cmbOstan, Fa("تهران")));
        ASSERT_EQ(chooser->dbgStation->rowCount(), 2);
        PickItem(chooser->dbgStation, 0);
        Click(chooser, "btnOK");
      },
      [&] { Click(fm, "btnOpen"); });
  EXPECT_FALSE(fmDataModule->qryChooseStation.Active()) << "the query is closed after the chooser";
  EXPECT_EQ(fm->pStationName->Text(), Fa("کرج"));
  EXPECT_EQ(fm->cmbOstan->Text(), Fa("تهران"));
  EXPECT_EQ(fm->edtCord1->text(), "50");
  EXPECT_EQ(fm->edtCord2->text(), "54");
  EXPECT_EQ(fm->edtHeight->text(), "1313");
  EXPECT_FALSE(fm->stgStation->Cell(7, 0).empty());

  Click(fm, "btnSave");
  EXPECT_EQ(messages.Last(), Msg("ایستگاهی با این نام در این استان ثبت شده است"));
  messages.Clear();
  PickItem(fm, "cmbOstan", ProvinceIndex("اصفهان"));
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_EQ(Stations(*folder.Reopen(), "اصفهان").size(), 3u);
}

TEST_F(NStation, ChooserClosedOtherwiseThanByOkOpensNothing) {
  fm->pStationName->SetText(Fa("ورامین"));
  // An earlier choice must not come back when the chooser is closed by Esc.
  ChosenStCode = Stations(*fmDataModule, "تهران").front().second;
  AnswerModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, [&] { Click(fm, "btnOpen"); });
  EXPECT_EQ(ChosenStCode, -1);
  EXPECT_EQ(fm->pStationName->Text(), Fa("ورامین"));
}

TEST_F(NStation, StoredStationShortOfDaysIsReported) {
  TfmDataModule& dm = *fmDataModule;
  const int tehran = OstCodeOf(dm, "تهران");
  AppendBareStation(dm, "ناقص", tehran);
  AnswerModal(
      [&](QWidget* w) {
        auto* chooser = qobject_cast<TfmChoseStation*>(w);
        ASSERT_NE(chooser, nullptr);
        PickItem(chooser, "cmbOstan", ItemOf(chooser->cmbOstan, Fa("تهران")));
        PickItem(chooser, "dbgStation", QString::fromStdString(DrawnText(Fa("ناقص"), TextCode::IranSystem)));
        Click(chooser, "btnOK");
      },
      [&] { Click(fm, "btnOpen"); });
  EXPECT_EQ(messages.Last(), Msg("اطلاعات روزانه این ایستگاه کامل نیست"));
  EXPECT_TRUE(fm->pStationName->Text().empty());
}

TEST_F(NStation, SaveFailingHalfWayStoresNothingAndKeepsTheInput) {
  TypeStation(Fa("ورامین"));
  auto flush = fmDataModule->tbdStation.AfterPost;
  FailAfterPosts(fmDataModule->tbdStation, 200);
  Click(fm, "btnSave");
  fmDataModule->tbdStation.AfterPost = flush;
  EXPECT_EQ(messages.persian, std::vector<std::string>{Msg("ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد")});
  EXPECT_EQ(LogicalText(messages.Last(), TextCode::BsFarsi), "ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد");
  EXPECT_TRUE(fm->isVisible());
  EXPECT_EQ(fm->pStationName->Text(), Fa("ورامین"));
  EXPECT_EQ(fm->edtHeight->text(), "-28");
  EXPECT_EQ(fm->stgStation->Cell(0, 364), "12") << "the typed days stay";
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 2u);
  messages.Clear();
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_FALSE(fm->isVisible());
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 3u);
}

// Another program holds the Data folder through a save longer than the
// save here waits: the person is told so, nothing is stored, the typed
// station stays, and the same click saves once the folder is free.
TEST_F(NStation, SaveWhileAnotherProgramHoldsTheFolderSaysSoAndKeepsTheInput) {
  {
    TFolderHeldElsewhere saving(folder.Path() + "/Data");
    TypeStation(Fa("ورامین"));
    Click(fm, "btnSave");
    EXPECT_EQ(messages.persian,
              std::vector<std::string>{
                  Msg("ذخیره انجام نشد زیرا برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید")});
    EXPECT_TRUE(fm->isVisible());
    EXPECT_EQ(fm->pStationName->Text(), Fa("ورامین"));
  }
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 2u);
  messages.Clear();
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 3u);
}

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The days table was damaged on the disk after the folder was opened: its
// header now counts one row more than its blocks hold. The save is refused
// with the nothing-saved message before anything is written, the typed
// station stays, and the next start-up refuses the folder.
TEST_F(NStation, SaveOntoATableDamagedSinceTheOpenWritesNothing) {
  TypeStation(Fa("ورامین"));
  const std::string heads = fmDataModule->tbmStation.FileName(), days = fmDataModule->tbdStation.FileName();
  {
    std::fstream f(days, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char b[4] = {};
    f.seekg(6);
    f.read(reinterpret_cast<char*>(b), 4);
    uint32_t count = b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
    ++count;
    for (int i = 0; i < 4; ++i)
      b[i] = static_cast<unsigned char>(count >> (8 * i));
    f.seekp(6);
    f.write(reinterpret_cast<const char*>(b), 4);
  }
  const auto headBytes = FileBytes(heads), dayBytes = FileBytes(days);
  Click(fm, "btnSave");
  EXPECT_EQ(messages.persian, std::vector<std::string>{Msg("ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد")});
  EXPECT_TRUE(fm->isVisible());
  EXPECT_EQ(fm->pStationName->Text(), Fa("ورامین"));
  EXPECT_EQ(FileBytes(heads), headBytes);
  EXPECT_EQ(FileBytes(days), dayBytes);
  EXPECT_THROW(folder.Reopen(), EDataFilesFailure);
}

// The days table is a few blocks short of the most its format holds, as
// some thousands of stations leave it: a station's year does not fit. The
// person is told so, not that the save failed for no reason; nothing is
// stored, the typed station stays, and the folder still opens.
TEST_F(NStation, AStationWhoseDaysNoLongerFitSaysSoAndStoresNothing) {
  TypeStation(Fa("ورامین"));
  const std::string heads = fmDataModule->tbmStation.FileName(), days = fmDataModule->tbdStation.FileName();
  GrowWithFreeBlocks(days, 0xFFFF - 5);
  const auto headBytes = FileBytes(heads), dayBytes = FileBytes(days);
  Click(fm, "btnSave");
  EXPECT_EQ(
      messages.persian,
      std::vector<std::string>{Msg(
          "ایستگاه ذخیره نشد زیرا روزهای آن دیگر در پوشه اطلاعات جا نمی‌گیرد؛ هیچ اطلاعاتی ثبت نشد")});
  EXPECT_TRUE(fm->isVisible());
  EXPECT_EQ(fm->pStationName->Text(), Fa("ورامین"));
  EXPECT_EQ(fm->stgStation->Cell(0, 364), "12") << "the typed days stay";
  EXPECT_EQ(FileBytes(heads), headBytes);
  EXPECT_TRUE(FileBytes(days) == dayBytes);
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 2u);
}

// A tool took the days table away while the save ran, renaming another file
// over it or removing it: the save is not written into a file the folder no
// longer names, and the person is told in the window's own Persian words
// that a table's file was replaced, not an error of the program's; the
// typed station stays, and with the right table put back the same click
// stores it.
TEST_F(NStation, ASaveWhoseDaysTableIsTakenAwayMeanwhileSaysSoInPersianAndKeepsTheInput) {
  const struct {
    const char* what;
    bool junkOver;  // else removed
    const char* station;
  } cases[] = {{"renamed over by a file that is no table", true, "ورامین"}, {"removed", false, "شهریار"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowForTest(fm);
    messages.Clear();
    TypeStation(Fa(c.station));
    const std::string days = fmDataModule->tbdStation.FileName(), kept = folder.Path() + "/2.db.kept";
    std::filesystem::copy_file(days, kept);
    const std::string junk = folder.Path() + "/junk";
    std::ofstream(junk) << std::string(4096, 'x');
    auto flush = fmDataModule->tbdStation.AfterPost;
    fmDataModule->tbdStation.AfterPost = [&, taken = false](TDataSet* d) mutable {
      if (flush) flush(d);
      if (taken) return;
      taken = true;
      if (c.junkOver)
        std::filesystem::rename(junk, days);
      else
        std::filesystem::remove(days);
    };
    Click(fm, "btnSave");
    fmDataModule->tbdStation.AfterPost = flush;
    EXPECT_EQ(messages.persian,
              std::vector<std::string>{Msg((std::string("ذخیره انجام نشد زیرا ") + TableReplacedMessage).c_str())});
    EXPECT_TRUE(messages.plain.empty()) << messages.plain.front().toStdString();
    EXPECT_TRUE(fm->isVisible());
    EXPECT_EQ(fm->pStationName->Text(), Fa(c.station));
    EXPECT_EQ(fm->stgStation->Cell(0, 364), "12") << "the typed days stay";
    if (c.junkOver) {
      EXPECT_EQ(std::filesystem::file_size(days), 4096u) << "written into the file there";
    }

    std::filesystem::rename(kept, days);
    messages.Clear();
    Click(fm, "btnSave");
    EXPECT_TRUE(messages.persian.empty());
    EXPECT_TRUE(messages.plain.empty());
    EXPECT_FALSE(fm->isVisible());
    std::filesystem::remove(junk);
  }
  EXPECT_EQ(Stations(*folder.Reopen(), "تهران").size(), 4u);
}

// A save whose table writes fail, and then fail again while it puts the
// tables back (a disk failing for good), cannot say that nothing was
// stored: the program's own report says in Persian that the tables did not
// go back and are to be looked at, and the window keeps the typed station.
TEST_F(NStation, ASaveWhoseTablesCannotBePutBackSaysSoInPersian) {
  ShowForTest(fm);
  messages.Clear();
  TypeStation(Fa("ورامین"));
  {
    TTableWritesFailing failing(1, EIO, true);
    Click(fm, "btnSave");
    EXPECT_TRUE(failing.Failed());
  }
  EXPECT_TRUE(messages.persian.empty()) << "not the window's \"nothing was stored\"";
  ASSERT_EQ(messages.plain.size(), 1u);
  EXPECT_EQ(messages.plain[0].toStdString(), RestoreFailedMessage);
  EXPECT_TRUE(fm->isVisible());
  EXPECT_EQ(fm->pStationName->Text(), Fa("ورامین"));
}

}  // namespace
