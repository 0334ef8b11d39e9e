// The page flow of a report, without drawing: where each band lands, when a
// page breaks, which bands a page carries.
#include <gtest/gtest.h>
#include <QGuiApplication>

#include "platform/report/QuickRep.h"
#include "platform/report/ReportDataSet.h"

namespace {

// A band found on a page: its object name and its top in millimetres on the page.
struct TBandAt {
  QString Band;
  double Top;
};

// The bands of each page, top to bottom, each found by its first element.
std::vector<std::vector<TBandAt>> Flow(const std::vector<TReportPage>& pages) {
  std::vector<std::vector<TBandAt>> out;
  for (const TReportPage& page : pages) {
    std::vector<TBandAt> bands;
    for (const TPlacedItem& item : page.Items)
      if (item.Element && item.Element == static_cast<TQRBand*>(item.Element->parent())->Elements().front())
        bands.push_back({item.Element->parent()->objectName(), item.Rect.top() - item.Element->Geometry.top()});
    out.push_back(bands);
  }
  return out;
}

QStringList Names(const std::vector<TBandAt>& bands) {
  QStringList names;
  for (const TBandAt& b : bands)
    names << b.Band;
  return names;
}

class ReportLayoutTest : public ::testing::Test {
 protected:
  // Every band 20 mm high with one label; margins 10 mm all round, so a
  // portrait page holds 13 bands between a header and a footer.
  TQRBand* Band(TBandType type, const char* name, double height = 20) {
    TQRBand* band = rep.AddBand(type, height, QString::fromLatin1(name));
    new TQRLabel(band, QStringLiteral("lbl") + QString::fromLatin1(name), QRectF(0, 0, 10, 5), name);
    return band;
  }

  void SetUp() override {
    // Ten-millimetre margins leave 277 mm of height on a portrait A4 page.
    rep.Page.TopMargin = rep.Page.BottomMargin = rep.Page.LeftMargin = rep.Page.RightMargin = 10;
    rows.Rows.clear();
    for (int i = 1; i <= 5; ++i)
      rows.Rows.push_back({{"K", i <= 3 ? "A" : "B"}, {"N", std::to_string(i)}});
    rep.DataSet = &rows;
  }

  QObject owner;
  TQuickRep rep{&owner, QStringLiteral("qr")};
  TReportRows rows;
};

TEST_F(ReportLayoutTest, HeadersAndFootersFollowTheFirstAndLastPageOptions) {
  Band(TBandType::rbPageHeader, "PH");
  Band(TBandType::rbTitle, "T");
  Band(TBandType::rbColumnHeader, "CH");
  Band(TBandType::rbDetail, "D");
  Band(TBandType::rbSummary, "S");
  Band(TBandType::rbPageFooter, "PF");
  rows.Rows.resize(12);  // 9 or 10 rows on page 1, the rest on page 2
  for (auto& row : rows.Rows)
    row = {{"N", "x"}};

  // FirstHeader and LastFooter set the report's options. FirstPageStart is the expected leading
  // run of bands on page 1, and LastPageFooter says whether page 2 should end with PF.
  struct Case {
    bool FirstHeader, LastFooter;
    QStringList FirstPageStart;
    bool LastPageFooter;
  } const cases[] = {
      {false, false, {"T", "CH", "D"}, false},
      {true, false, {"PH", "T", "CH", "D"}, false},
      {true, true, {"PH", "T", "CH", "D"}, true},
  };
  for (const Case& c : cases) {
    rep.Options.FirstPageHeader = c.FirstHeader;
    rep.Options.LastPageFooter = c.LastFooter;
    const auto flow = Flow(rep.Layout());
    ASSERT_EQ(flow.size(), 2u);
    EXPECT_EQ(Names(flow[0]).mid(0, c.FirstPageStart.size()), c.FirstPageStart);
    // The first band on page 1 starts at the 10 mm top margin, whether or not it is the page
    // header.
    EXPECT_EQ(flow[0].front().Top, 10);
    // Later pages always carry the header and column header, then rows.
    EXPECT_EQ(Names(flow[1]).mid(0, 3), (QStringList{"PH", "CH", "D"}));
    EXPECT_EQ(Names(flow[0]).back(), "PF");
    // The footer sits against the bottom margin: 297 - 10 - 20 = 267 mm.
    EXPECT_EQ(flow[0].back().Top, 297 - 10 - 20);
    EXPECT_EQ(Names(flow[1]).back() == "PF", c.LastPageFooter);
    EXPECT_EQ(Names(flow[1]).contains("S"), true);
  }
}

TEST_F(ReportLayoutTest, ARowThatDoesNotFitStartsANewPageAndNothingCrossesTheFooter) {
  Band(TBandType::rbPageHeader, "PH");
  Band(TBandType::rbDetail, "D");
  Band(TBandType::rbPageFooter, "PF");
  rep.Options.FirstPageHeader = rep.Options.LastPageFooter = true;
  rows.Rows.resize(30);
  for (auto& row : rows.Rows)
    row = {{"N", "x"}};
  const auto pages = rep.Layout();
  const auto flow = Flow(pages);
  // 297 - 20 margins - 20 header - 20 footer = 237 mm: 11 rows a page.
  ASSERT_EQ(flow.size(), 3u);
  EXPECT_EQ(Names(flow[0]).count("D"), 11);
  EXPECT_EQ(Names(flow[1]).count("D"), 11);
  EXPECT_EQ(Names(flow[2]).count("D"), 8);
  for (const auto& page : flow)
    for (const TBandAt& b : page)
      if (b.Band == "D") {
        // Each row's bottom must not pass the footer's top at 267 mm; the 1e-9 absorbs
        // floating-point sums.
        EXPECT_LE(b.Top + 20, 297 - 10 - 20 + 1e-9);
      }
}

TEST_F(ReportLayoutTest, ABandTallerThanThePageStandsAloneOnItsPage) {
  // 400 mm is more than the 277 mm available, so each row takes a page of its own instead of being
  // split or dropped.
  Band(TBandType::rbDetail, "D", 400);
  rows.Rows.resize(2);
  const auto flow = Flow(rep.Layout());
  ASSERT_EQ(flow.size(), 2u);
  EXPECT_EQ(Names(flow[0]), QStringList{"D"});
  EXPECT_EQ(Names(flow[1]), QStringList{"D"});
}

TEST_F(ReportLayoutTest, AGroupFooterShowsTheGroupItCloses) {
  TQRBand* header = Band(TBandType::rbGroupHeader, "GH", 10);
  header->GroupField = "K";
  new TQRDBText(header, QStringLiteral("dbtK"), QRectF(20, 0, 10, 5), "K");
  TQRBand* footer = Band(TBandType::rbGroupFooter, "GF", 10);
  new TQRDBText(footer, QStringLiteral("dbtKEnd"), QRectF(20, 0, 10, 5), "K");
  new TQRDBText(footer, QStringLiteral("dbtNEnd"), QRectF(40, 0, 10, 5), "N");
  header->FooterBand = footer;
  TQRBand* detail = Band(TBandType::rbDetail, "D", 10);
  new TQRDBText(detail, QStringLiteral("dbtN"), QRectF(20, 0, 10, 5), "N");

  QStringList texts;
  const auto pages = rep.Layout();
  for (const TPlacedItem& item : pages.at(0).Items)
    if (qobject_cast<const TQRDBText*>(item.Element)) texts << QString::fromStdString(item.Text);
  // Traced: the header shows A, then rows 1, 2, 3; the footer shows the key of the group it closes
  // (A) and the last row's N (3). Then B, rows 4, 5, and a footer showing B and 5.
  EXPECT_EQ(texts, (QStringList{"A", "1", "2", "3", "A", "3", "B", "4", "5", "B", "5"}));
}

TEST_F(ReportLayoutTest, SheetItemsStandOnEveryPageFromThePaperCorner) {
  Band(TBandType::rbDetail, "D", 100);
  new TQRLabel(rep.Sheet(), QStringLiteral("lblCorner"), QRectF(5, 280, 20, 5), "c");
  rep.Page.Orientation = QPageLayout::Landscape;
  const auto pages = rep.Layout();
  // Landscape leaves 210 - 20 = 190 mm, so each 100 mm row needs its own page: five rows give five
  // pages.
  ASSERT_EQ(pages.size(), 5u);  // 190 mm a page: one 100 mm row each
  for (const TReportPage& page : pages) {
    EXPECT_EQ(page.Width, 297);
    EXPECT_EQ(page.Height, 210);
    int corners = 0;
    for (const TPlacedItem& item : page.Items)
      if (item.Element && item.Element->objectName() == "lblCorner") {
        // Sheet items keep their rectangle in paper coordinates on every page, unaffected by
        // margins or band flow.
        EXPECT_EQ(item.Rect, QRectF(5, 280, 20, 5));
        ++corners;
      }
    EXPECT_EQ(corners, 1);
  }
}

TEST_F(ReportLayoutTest, AReportWithoutDataPrintsItsDetailOnce) {
  Band(TBandType::rbDetail, "D");
  rep.DataSet = nullptr;
  const auto flow = Flow(rep.Layout());
  ASSERT_EQ(flow.size(), 1u);
  // With no data set, the detail band is printed once rather than never.
  EXPECT_EQ(Names(flow[0]), QStringList{"D"});
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is used only when none is set, so a platform chosen in the environment
  // still applies.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts need it; nothing is shown
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
