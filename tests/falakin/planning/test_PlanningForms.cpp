// The computing library's windows take their places in FALAKIN's start-up
// order, and are freed with the rest at the end of the run.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

#include "falakin/data/FalakinDataFolder.h"
#include "falakin/frame/CreationList.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/PlanningForms.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
