// The computing library's windows take their places in FALAKIN's start-up
// order, and are freed with the rest at the end of the run.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>

#include "falakin/data/FalakinDataFolder.h"
#include "falakin/frame/CreationList.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/IrrPrint.h"
#include "falakin/planning/PlanningForms.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/planning/TbkhPrnt.h"
#include "falakin/reference/PrintStation.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportRenderer.h"

namespace {

TEST(PlanningForms, ChartWindowIsCreatedInItsPlaceAndFreedAtTheEnd) {
  QTemporaryDir run;
  CreateFalakinDataFolder(run.path().toStdString(), true);
  const QString previous = QDir::currentPath();
  QDir::setCurrent(run.path());

  JoinPlanningForms();
  EXPECT_TRUE(HasFormCreator("fmChart"));
  const std::vector<std::string> created = CreateFalakinForms();
  auto at = [&](const char* name) { return std::find(created.begin(), created.end(), name) - created.begin(); };
  ASSERT_LT(at("fmChart"), static_cast<long>(created.size()));
  EXPECT_LT(at("fmFalakin"), at("fmChart"));
  EXPECT_LT(at("fmChart"), at("fmDataModule"));
  EXPECT_NE(fmChart, nullptr);
  EXPECT_EQ(FalakinForm("fmChart"), fmChart);

  FreeFalakinForms();
  EXPECT_EQ(fmChart, nullptr);
  QDir::setCurrent(previous);
}

// Every report opens as a Persian page is read: its emblem at the top right,
// as the optimal pattern's and the net-irrigation table's stand.
TEST(PlanningForms, EveryReportBearsItsEmblemAtTheTopRightOfItsFirstPage) {
  TfmPrintStation station;
  TfmTabkhirPrint et0;
  TfmIrrPrint irrigation;
  TfmPatternPrint pattern;
  TfmCropselPrint optimal;
  struct Case {
    const char* report;
    TQuickRep* first;  // the report that prints the first page
  } cases[] = {
      {"station", station.QuickRep1},
      {"reference ET", et0.qrTabkhirTitle},
      {"irrigation", irrigation.qrIrrGlobal},
      {"cropping pattern", pattern.qrTitle},
      {"optimal pattern", optimal.qrCropPattern},
  };
  const double dotsPerMm = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    TQuickRep* report = c.first;
    const std::vector<TReportPage> pages = report->Layout();
    ASSERT_FALSE(pages.empty());
    QImage page(int(pages[0].Width * dotsPerMm), int(pages[0].Height * dotsPerMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      QPainter painter(&page);
      RenderPage(pages[0], 1, painter, dotsPerMm);
    }
    // The emblem is the page's only colour; text and rules are black or grey.
    QRect emblem;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (QColor(page.pixel(x, y)).hsvSaturation() > 120) emblem |= QRect(x, y, 1, 1);
    ASSERT_FALSE(emblem.isEmpty()) << "no emblem";
    const double rightEdge = (pages[0].Width - report->Page.RightMargin) * dotsPerMm;
    EXPECT_GT(emblem.left(), page.width() * 3 / 4) << "emblem from x " << emblem.left() / dotsPerMm << " mm";
    EXPECT_GT(emblem.right(), rightEdge - 8 * dotsPerMm) << "emblem to x " << emblem.right() / dotsPerMm << " mm";
    EXPECT_LE(emblem.right(), rightEdge);
    EXPECT_LT(emblem.bottom(), page.height() / 4) << "at the top";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
