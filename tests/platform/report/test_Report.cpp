/*
 * Tests that reports assembled from bands and elements come out right as PDFs, previews and
 * printouts. SampleReport builds a report with every band kind on TReportRows or on a table. Each
 * test then either saves it as a PDF and reads the file back through the support helpers, or calls
 * Layout and checks the placed items. InOrder checks that tokens appear in sequence in the
 * extracted text. The fixture gives each test a fresh temporary folder for its PDFs and a QObject
 * that is passed as owner to every report. main selects the offscreen platform before QApplication
 * exists, so the dialog tests run without a display.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "ReportTestSupport.h"
#include "persian/text/FontMapping.h"
#include "platform/bde/DbErrors.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportText.h"

namespace {

// Latin captions use kLatin, so pdftotext gives them back as plain ASCII tokens that InOrder can
// find; the IPT faces carry the Persian captions and the numbers.
const QFont kLatin = ReportFont(QStringLiteral("Times New Roman"), 11, true);
const QFont kLotus = ReportFont(QStringLiteral("IPT.Lotus"), 14);
const QFont kTitr = ReportFont(QStringLiteral("IPT.Titr"), 18, true);

// These are kept as UTF-8 because PdfText returns normalised Unicode; the captions themselves are
// stored converted through Ipt.
const char* const kPersianTitle = "برآورد نیاز آبی";
const char* const kPersianSum = "جمع کل";

// Converts a UTF-8 phrase into the IPT text code, the form a caption on an IPT face is given in.
std::string Ipt(const char* utf8) { return fromUnicode(utf8, TextCode::Ipt); }

// The label is parented to the band, and its rectangle is in millimetres from the band's corner;
// the recorded-page test depends on that when it locates lblcIrrTitle.
TQRLabel* Label(TQRBand* band, const char* name, QRectF mm, std::string caption, const QFont& font,
                TAlignment align = TAlignment::taLeftJustify) {
  auto* label = new TQRLabel(band, QString::fromLatin1(name), mm, std::move(caption));
  label->Font = font;
  label->Alignment = align;
  return label;
}

TQRDBText* Field(TQRBand* band, const char* name, QRectF mm, const char* field, const QFont& font,
                 TAlignment align = TAlignment::taLeftJustify) {
  auto* text = new TQRDBText(band, QString::fromLatin1(name), mm, field);
  text->Font = font;
  text->Alignment = align;
  return text;
}

// The first half of the rows, rounded up, fall in group GA and the rest in GB. For example, count
// 4 gives (4+1)/2 = 2, so rows 1–2 are GA and rows 3–4 are GB; count 1 gives a single GA row.
// Value is 10*i, so row 4 prints 40.
TReportRows Rows(int count) {
  TReportRows rows;
  for (int i = 1; i <= count; ++i)
    rows.Rows.push_back({{"Group", i <= (count + 1) / 2 ? "GA" : "GB"},
                         {"Name", "ROW" + std::to_string(i)},
                         {"Value", std::to_string(10 * i)}});
  return rows;
}

// A report with every kind of band, as the result windows' reports are
// built: a framed title with a picture and Persian titles, headings, one
// line per row, groups, a summary and a numbered footer.
TQuickRep* SampleReport(QObject* owner, TReportDataSet* data, const QString& name = QStringLiteral("qrSample")) {
  auto* rep = new TQuickRep(owner, name);
  // The inside rectangle in the first test and the box edge in the alignment test are computed
  // from these margins, so change them together.
  rep->Page.TopMargin = 10;
  rep->Page.BottomMargin = 15;
  rep->Page.LeftMargin = 20;
  rep->Page.RightMargin = 12;
  rep->Options.FirstPageHeader = true;
  rep->Options.LastPageFooter = true;
  rep->DataSet = data;
  // w is the band width in millimetres; every element placed from the right edge is positioned
  // relative to it. lblSum, for example, ends at w - 2.
  const double w = rep->Page.BandWidth();

  TQRBand* title = rep->AddBand(TBandType::rbTitle, 40, QStringLiteral("TitleBand1"));
  title->Frame = TQRFrame::All();
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(QColor(40, 120, 200));
  new TQRImage(title, QStringLiteral("QRImage1"), QRectF(w - 30, 3, 25, 25), picture);
  Label(title, "QRLabel16", QRectF(5, 3, 40, 8), "RUDAK", kLatin);
  // The recorded-page test compares pixels inside this box, at 20 + 50 mm from the left and 10 + 4
  // mm from the top of the sheet.
  Label(title, "lblcIrrTitle", QRectF(50, 4, w - 85, 12), Ipt(kPersianTitle), kTitr, TAlignment::taRightJustify);
  new TQRShape(title, QStringLiteral("QRShape1"), QRectF(5, 20, w - 40, 2), TShapeType::qrsHorLine);
  Label(title, "lblt1", QRectF(5, 26, w - 10, 10), "TITLE1", kLatin, TAlignment::taCenter);

  TQRBand* header = rep->AddBand(TBandType::rbPageHeader, 8, QStringLiteral("QRBand1"));
  Label(header, "lblh1", QRectF(0, 0, 60, 7), "PAGEHEAD", kLatin);

  TQRBand* columns = rep->AddBand(TBandType::rbColumnHeader, 9, QStringLiteral("ColumnHeaderBand1"));
  columns->Frame = TQRFrame::All();
  Label(columns, "lblc1", QRectF(2, 1, 50, 7), "COLHEAD", kLatin);

  TQRBand* group = rep->AddBand(TBandType::rbGroupHeader, 8, QStringLiteral("QRGroup1"));
  group->GroupField = "Group";
  Label(group, "lblg", QRectF(2, 0, 30, 7), "GROUP", kLatin);
  Field(group, "dbtGroup", QRectF(35, 0, 30, 7), "Group", kLatin);
  TQRBand* groupFooter = rep->AddBand(TBandType::rbGroupFooter, 8, QStringLiteral("GroupFooterBand1"));
  Label(groupFooter, "lblgf", QRectF(2, 0, 30, 7), "ENDGROUP", kLatin);
  Field(groupFooter, "dbtGroupEnd", QRectF(35, 0, 30, 7), "Group", kLatin);
  // Linking the footer to its group header is what prints ENDGROUP and the group's key after each
  // group's rows.
  group->FooterBand = groupFooter;

  TQRBand* detail = rep->AddBand(TBandType::rbDetail, 8, QStringLiteral("DetailBand1"));
  Field(detail, "dbtName", QRectF(10, 0, 40, 7), "Name", kLatin);
  Field(detail, "dbtValue", QRectF(w - 40, 0, 38, 7), "Value", kLotus, TAlignment::taRightJustify);

  TQRBand* summary = rep->AddBand(TBandType::rbSummary, 12, QStringLiteral("SummaryBand1"));
  summary->Frame = TQRFrame::All();
  Label(summary, "lblSumCaption", QRectF(2, 2, 40, 8), "SUMMARY", kLatin);
  Label(summary, "lblSum", QRectF(w - 60, 1, 58, 10), Ipt(kPersianSum), kLotus, TAlignment::taRightJustify);

  TQRBand* footer = rep->AddBand(TBandType::rbPageFooter, 8, QStringLiteral("PageFooterBand1"));
  // The footer's text is a prefix that the page number follows; the tests look for "PAGE 1", "PAGE
  // 2" and so on.
  auto* number = new TQRSysData(footer, QStringLiteral("QRSysData1"), QRectF(w / 2 - 20, 0, 40, 7));
  number->Font = kLatin;
  number->Text = "PAGE ";
  number->Alignment = TAlignment::taCenter;
  return rep;
}

// Each of `tokens` found in `text` after the one before it.
::testing::AssertionResult InOrder(const QString& text, const QStringList& tokens) {
  // at moves past the end of each match, so a token listed twice must occur twice. Tokens match as
  // substrings, though: "GROUP" also matches inside "ENDGROUP", and "ROW1" inside "ROW10".
  qsizetype at = 0;
  for (const QString& token : tokens) {
    const qsizetype found = text.indexOf(token, at);
    if (found < 0)
      return ::testing::AssertionFailure() << "\"" << token.toStdString() << "\" missing or out of order in:\n"
                                           << text.toStdString();
    at = found + token.size();
  }
  return ::testing::AssertionSuccess();
}

class ReportTest : public ::testing::Test {
 protected:
  // Fonts are registered once for the whole suite, before any report measures or draws text.
  static void SetUpTestSuite() { SetUpTestFonts(); }

  // FALAKIN_KEEP_TEST_FILES=1 keeps the PDFs for a look.
  void SetUp() override {
    if (!qEnvironmentVariableIsEmpty("FALAKIN_KEEP_TEST_FILES")) {
      dir.setAutoRemove(false);
      std::printf("report files in %s\n", qPrintable(dir.path()));
    }
  }

  QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // A fresh temporary folder per test, removed afterwards unless the environment variable above is
  // set.
  QTemporaryDir dir;
  QObject form;
};

TEST_F(ReportTest, EveryBandKindPrintsInOrderOnOnePageInsideTheMargins) {
  TReportRows rows = Rows(4);
  TQuickRep* rep = SampleReport(&form, &rows);
  const QString pdf = Pdf("sample.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));

  // Four rows, group bands and a summary all fit on one A4 page.
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {"PAGEHEAD", "RUDAK", "TITLE1", "COLHEAD", "GROUP", "GA", "ROW1", "ROW2", "ENDGROUP",
                             "GROUP", "GB", "ROW3", "ROW4", "ENDGROUP", "SUMMARY", "PAGE 1"}));
  // Exactly four matches means no row was printed twice, for example once on each side of a group
  // break.
  EXPECT_EQ(text.count(QStringLiteral("ROW")), 4);
  // Numbers on the IPT fonts print in Persian digits.
  EXPECT_TRUE(text.contains(QString::fromUtf8("۴۰"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(kPersianTitle))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(kPersianSum))) << text.toStdString();

  // One millimetre is 72/25.4 ≈ 2.835 pt. The rectangle is A4 (210 × 297 mm) less the margins: 20
  // mm on the left is about 56.7 pt and 12 mm on the right leaves 198 mm, about 561.3 pt. Half a
  // point of slack absorbs rounding in the word boxes.
  const double pt = 72.0 / 25.4;
  const QRectF inside(QPointF(20 * pt, 10 * pt), QPointF((210 - 12) * pt, (297 - 15) * pt));
  const auto words = PdfWords(pdf);
  // Requiring more than 20 words keeps the bounds loop from passing vacuously on an empty
  // extraction.
  ASSERT_GT(words.size(), 20u);
  for (const TPdfWord& word : words)
    EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.Box))
        << word.Text.toStdString() << " at " << word.Box.x() << "," << word.Box.y();
}

// The result windows fill a report table and preview a report on it.
TEST_F(ReportTest, AReportOnATableOfTheStorePrintsItsRowsInTableOrder) {
  const std::string path = dir.filePath(QStringLiteral("9.db")).toStdString();
  CreateParadoxTable(
      path,
      {{"Group", TFieldType::ftString, 10}, {"Name", TFieldType::ftString, 20}, {"Value", TFieldType::ftString, 10}}, 0,
      "");
  TTable table;
  table.DatabaseName = dir.path().toStdString();
  table.TableName = "9.db";
  table.Open();
  // The names are appended out of alphabetical order, so a pass shows the report follows the
  // table's row order and does not sort by name.
  for (const char* name : {"ROWC", "ROWA", "ROWB"}) {
    table.Append();
    table.FieldByName("Group") = Variant(std::string("GA"));
    table.FieldByName("Name") = Variant(std::string(name));
    table.FieldByName("Value") = Variant(std::string("7"));
    table.Post();
  }
  table.Close();  // a closed table is opened by the run

  // The report is built with no data and the table is attached afterwards, the way the result
  // windows attach their tables.
  TQuickRep* rep = SampleReport(&form, nullptr);
  rep->SetDataSet(&table);
  const QString pdf = Pdf("table.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));
  EXPECT_TRUE(InOrder(PdfText(pdf), {"GROUP", "GA", "ROWC", "ROWA", "ROWB", "ENDGROUP", "SUMMARY"}));

  // A data text on a field the table does not have is the table's error.
  new TQRDBText(rep->findChild<TQRBand*>(QStringLiteral("DetailBand1")), QStringLiteral("dbtMissing"),
                QRectF(60, 0, 20, 7), "NoSuchField");
  // The missing field is reported by Layout itself, before any PDF is written.
  EXPECT_THROW(rep->Layout(), EDatabaseError);
}

TEST_F(ReportTest, RightAlignedPersianEndsAtItsBoxRightEdge) {
  TReportRows rows = Rows(1);
  TQuickRep* rep = SampleReport(&form, &rows);
  const QString pdf = Pdf("aligned.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));
  const double pt = 72.0 / 25.4;
  const double boxRight = (20 + rep->Page.BandWidth() - 2) * pt;  // lblSum
  // The phrase's words stand right to left; the first word ends at the box's
  // right edge.
  const QStringList phrase = QString::fromUtf8(kPersianSum).split(QLatin1Char(' '));
  double right = 0;
  bool seen = false;
  // word is a copy, so reversing its text changes only this loop's view. A right-to-left word
  // extracted in visual order must be turned back to logical order before it can be compared with
  // the phrase's words.
  for (TPdfWord word : PdfWords(pdf)) {
    std::reverse(word.Text.begin(), word.Text.end());  // boxes hold the glyphs as they stand
    if (phrase.contains(word.Text)) {
      // Taking the rightmost edge of any phrase word finds where the phrase ends; a 2 pt tolerance
      // allows for glyph side bearings.
      right = std::max(right, word.Box.right());
      seen = true;
    }
  }
  EXPECT_NEAR(right, boxRight, 2.0);
  EXPECT_TRUE(seen);
}

// A caption a little wider than its box (our faces run wider than the
// forms' fonts) is set smaller so it stays inside, off its neighbours' lines.
TEST_F(ReportTest, ACaptionSlightlyWiderThanItsBoxIsSetSmallerToStayInside) {
  TReportRows rows = Rows(1);
  auto* rep = new TQuickRep(&form, QStringLiteral("qrNarrow"));
  rep->DataSet = &rows;
  rep->Page.LeftMargin = 20;
  TQRBand* title = rep->AddBand(TBandType::rbTitle, 20, QStringLiteral("TitleBand1"));
  const char* caption = "تعرق پتانسیل";
  const QFont face = ReportFont(QStringLiteral("IPT.Lotus"), 14);
  // Converts the caption's advance from device pixels to millimetres. For example, 300 px at 96
  // dpi is 300 × 25.4 / 96 ≈ 79.4 mm, which gives a box of about 67.5 mm.
  const double natural =
      QFontMetricsF(face).horizontalAdvance(ReportText(Ipt(caption), face)) * 25.4 / QFontMetricsF(face).fontDpi();
  const double boxMm = natural * 0.85;  // 15 % too narrow
  Label(title, "lblNarrow", QRectF(50, 4, boxMm, 8), Ipt(caption), face, TAlignment::taCenter);
  const QString pdf = Pdf("narrow.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));
  const double pt = 72.0 / 25.4, left = (20 + 50) * pt, right = (20 + 50 + boxMm) * pt;
  int seen = 0;
  for (const TPdfWord& word : PdfWords(pdf)) {
    // Words more than 20 pt beyond either side of the box belong to other content. Exactly two
    // words must remain, the two words of the caption, and both must lie inside the box.
    if (word.Box.right() < left - 20 || word.Box.left() > right + 20) continue;
    ++seen;
    EXPECT_GE(word.Box.left(), left) << word.Text.toStdString();
    EXPECT_LE(word.Box.right(), right) << word.Text.toStdString();
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(ReportTest, RowsBeyondAPageContinueOnTheNextWithHeadersAndFooters) {
  TReportRows rows = Rows(60);
  TQuickRep* rep = SampleReport(&form, &rows);
  const QString pdf = Pdf("long.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));

  const int pages = PdfPageCount(pdf);
  // Sixty rows plus group bands cannot fit on one page, so the page-break path runs.
  ASSERT_GE(pages, 2);
  QString all;
  for (int page = 1; page <= pages; ++page) {
    const QString text = PdfText(pdf, page);
    EXPECT_TRUE(text.contains(QStringLiteral("PAGEHEAD"))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("COLHEAD"))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("PAGE %1").arg(page))) << page;
    // The title appears only on page 1 and the summary only on the last page; headers, column
    // headers and numbered footers appear on every page.
    EXPECT_EQ(text.contains(QStringLiteral("TITLE1")), page == 1) << page;
    EXPECT_EQ(text.contains(QStringLiteral("SUMMARY")), page == pages) << page;
    all += text;
  }
  QStringList order;
  for (int i = 1; i <= 60; ++i)
    order << QStringLiteral("ROW%1\n").arg(i);
  EXPECT_TRUE(InOrder(all, order));
}

TEST_F(ReportTest, CompositeReportPrintsItsPartsInTheListedOrder) {
  TReportRows rows = Rows(3);
  TQuickRep* data = SampleReport(&form, &rows, QStringLiteral("qrData"));
  auto* cover = new TQuickRep(&form, QStringLiteral("qrTitle"));
  TQRBand* band = cover->AddBand(TBandType::rbTitle, 30, QStringLiteral("TitleBand1"));
  Label(band, "lblCover", QRectF(0, 0, 80, 10), "COVERPAGE", kLatin);
  TQRBand* coverFooter = cover->AddBand(TBandType::rbPageFooter, 8, QStringLiteral("FooterBand1"));
  auto* number = new TQRSysData(coverFooter, QStringLiteral("QRSysData1"), QRectF(0, 0, 40, 7));
  number->Font = kLatin;
  number->Text = "COVER ";
  cover->Options.LastPageFooter = true;

  TQRCompositeReport composite(&form, QStringLiteral("cmpqrSample"));
  int calls = 0;
  // The handler fills Reports each time a run starts. Counting the calls shows it runs once per
  // SaveAsPdf.
  composite.OnAddReports = [&](TQRCompositeReport& c) {
    ++calls;
    c.Reports.push_back(cover);
    c.Reports.push_back(data);
  };
  const QString pdf = Pdf("composite.pdf");
  ASSERT_TRUE(composite.SaveAsPdf(pdf));
  EXPECT_EQ(calls, 1);
  // One page for the cover and one for the three-row data report; the data report's page numbering
  // continues from the cover.
  ASSERT_EQ(PdfPageCount(pdf), 2);
  EXPECT_TRUE(InOrder(PdfText(pdf, 1), {"COVERPAGE", "COVER 1"}));
  EXPECT_FALSE(PdfText(pdf, 1).contains(QStringLiteral("ROW1")));
  // The second part's page is the document's second page.
  EXPECT_TRUE(InOrder(PdfText(pdf, 2), {"TITLE1", "ROW1", "ROW3", "SUMMARY", "PAGE 2"}));

  // The list is rebuilt for every run: no part doubles on a second print.
  ASSERT_TRUE(composite.SaveAsPdf(pdf));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(PdfPageCount(pdf), 2);
}

TEST_F(ReportTest, LabelsAreFoundByNameAndSetAtRunTime) {
  TReportRows rows = Rows(1);
  TQuickRep* rep = SampleReport(&form, &rows);
  for (int n = 1; n <= 3; ++n) {
    // These labels start with no caption and are named so that SetLabelCaption can find them.
    auto* label = new TQRLabel(rep->Bands().front(), QStringLiteral("lblSt%1").arg(n), QRectF(60, 28 + 0 * n, 10, 5));
    label->Font = kLatin;
  }
  for (int n = 1; n <= 3; ++n)
    ASSERT_TRUE(rep->SetLabelCaption(QStringLiteral("lblSt%1").arg(n), "ST" + std::to_string(n)));
  // An unknown name is reported as false by SetLabelCaption and as nullptr by FindLabel, not
  // thrown.
  EXPECT_FALSE(rep->SetLabelCaption(QStringLiteral("lblSt4"), "x"));
  EXPECT_EQ(rep->FindLabel(QStringLiteral("lblSt4")), nullptr);
  ASSERT_NE(rep->FindLabel(QStringLiteral("lblSt2")), nullptr);
  EXPECT_EQ(rep->FindLabel(QStringLiteral("lblSt2"))->Caption(), "ST2");
  // A report form finds its reports' labels the same way.
  EXPECT_EQ(form.findChild<TQRLabel*>(QStringLiteral("lblt1")), rep->FindLabel(QStringLiteral("lblt1")));
  // A data text is not a label.
  EXPECT_EQ(rep->FindLabel(QStringLiteral("dbtName")), nullptr);

  // Layout's placed items carry the text each element will draw, so captions set at run time can
  // be checked without a PDF.
  const auto pages = rep->Layout();
  ASSERT_EQ(pages.size(), 1u);
  QStringList captions;
  for (const TPlacedItem& item : pages[0].Items)
    if (item.Element && item.Element->objectName().startsWith(QLatin1String("lblSt")))
      captions << QString::fromStdString(item.Text);
  EXPECT_EQ(captions, (QStringList{"ST1", "ST2", "ST3"}));
}

TEST_F(ReportTest, AnEmptyTableGivesTheTitleAndSummaryOnly) {
  TReportRows rows;
  TQuickRep* rep = SampleReport(&form, &rows);
  const QString pdf = Pdf("empty.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(InOrder(text, {"TITLE1", "SUMMARY"}));
  for (const char* absent : {"ROW", "GROUP", "ENDGROUP"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;

  // With PrintIfEmpty off, an empty data set yields no pages at all, where before it gave the
  // title and summary.
  rep->PrintIfEmpty = false;
  EXPECT_TRUE(rep->Layout().empty());
}

TEST_F(ReportTest, LandscapeReportsPrintOnALandscapeSheet) {
  TReportRows rows = Rows(2);
  TQuickRep* rep = SampleReport(&form, &rows);
  rep->Page.Orientation = QPageLayout::Landscape;
  const QString pdf = Pdf("landscape.pdf");
  ASSERT_TRUE(rep->SaveAsPdf(pdf));
  const QSizeF size = PdfPageSize(pdf);
  // A4 landscape is 297 × 210 mm, which is about 842 × 595 pt.
  EXPECT_NEAR(size.width(), 842, 1);
  EXPECT_NEAR(size.height(), 595, 1);
}

TEST_F(ReportTest, SavingWhereNoFileCanBeWrittenFails) {
  TReportRows rows = Rows(1);
  TQuickRep* rep = SampleReport(&form, &rows);
  // A missing folder makes the save fail with a false result rather than an exception.
  EXPECT_FALSE(rep->SaveAsPdf(dir.filePath(QStringLiteral("no/such/folder/x.pdf"))));
}

// The preview records its pages and plays them back; a Persian title must
// look the same there as drawn straight on the sheet.
TEST_F(ReportTest, ARecordedPageShowsPersianAsTheSheetDoes) {
  TReportRows rows = Rows(1);
  TQuickRep* rep = SampleReport(&form, &rows);
  const std::vector<TReportPage> pages = rep->Layout();
  ASSERT_FALSE(pages.empty());
  QPicture recorded;
  // Dots per millimetre taken from the picture's own logical DPI, so the recording, the direct
  // drawing and the playback all use the same scale.
  const double dpm = recorded.logicalDpiX() / 25.4;
  {
    QPainter p(&recorded);
    RenderPage(pages[0], 1, p, dpm);
  }
  // The whole A4 sheet in pixels at that scale.
  const QSize sheet(int(210 * dpm), int(297 * dpm));
  auto blank = [&] {
    QImage image(sheet, QImage::Format_RGB32);
    // Dots per metre is dpm × 1000, which gives the images the same logical DPI as the picture, so
    // drawPicture does not rescale the playback.
    image.setDotsPerMeterX(qRound(dpm * 1000));
    image.setDotsPerMeterY(qRound(dpm * 1000));
    image.fill(Qt::white);
    return image;
  };
  QImage direct = blank(), played = blank();
  {
    QPainter p(&direct);
    RenderPage(pages[0], 1, p, dpm);
  }
  {
    QPainter p(&played);
    p.drawPicture(0, 0, recorded);
  }
  // The title's box, lblcIrrTitle, at 20 mm + (50, 4) mm in the page.
  const QRect title(int(70 * dpm), int(14 * dpm), int((rep->Page.BandWidth() - 85) * dpm), int(12 * dpm));
  int ink = 0, differing = 0;
  for (int y = title.top(); y <= title.bottom(); ++y)
    for (int x = title.left(); x <= title.right(); ++x) {
      // A pixel counts as ink when its grey level is below 128. The two renderings may differ in
      // under a tenth of the ink pixels, and more than 50 ink pixels prove the title was actually
      // drawn.
      const bool a = qGray(direct.pixel(x, y)) < 128, b = qGray(played.pixel(x, y)) < 128;
      ink += a;
      differing += a != b;
    }
  ASSERT_GT(ink, 50);
  EXPECT_LT(differing, ink / 10);
}

TEST_F(ReportTest, PreviewShowsEveryPageAndReturnsWhenClosed) {
  TReportRows rows = Rows(60);
  TQuickRep* rep = SampleReport(&form, &rows);
  // The preview should show as many pages as Layout produces on the same report.
  const int expected = int(rep->Layout().size());
  int shown = -1;
  // The zero-delay timer fires once an event loop runs, which happens inside the dialog opened by
  // Preview. The handler forces the preview to render, reads its page count and rejects the dialog
  // so that Preview returns; shown stays -1 if no preview dialog was found.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w)) {
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
          preview->updatePreview();
          shown = preview->pageCount();
        }
        dialog->reject();
      }
  });
  rep->Preview();
  EXPECT_EQ(shown, expected);
  EXPECT_GE(expected, 2);
}

TEST_F(ReportTest, PrintGoesThroughThePrintDialog) {
  TReportRows rows = Rows(2);
  TQuickRep* rep = SampleReport(&form, &rows);
  bool dialogSeen = false;
  // The same timer approach finds the print dialog and cancels it, so Print returns without
  // printing.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
        dialogSeen = true;
        dialog->reject();
      }
  });
  EXPECT_FALSE(rep->Print());  // cancelled: nothing printed
  EXPECT_TRUE(dialogSeen);

  // Straight to a printer: the same pages as the PDF.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = Pdf("printed.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(rep->PrintTo(printer));
  EXPECT_TRUE(InOrder(PdfText(pdf), {"TITLE1", "ROW1", "ROW2", "SUMMARY", "PAGE 1"}));
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs the program without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The QApplication must exist before any test runs, because the preview and print dialogs are
  // widgets.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
