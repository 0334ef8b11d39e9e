// The optimal-pattern result window and its report, read back from PDF.
#include "falakin/planning/CropselResult.h"

#include <QLabel>
#include <QTemporaryDir>

#include "falakin/data/PrintDM.h"
#include "falakin/planning/CropselPrint.h"
#include "persian/widgets/EStringGrid.h"
#include "platform/report/QuickRep.h"
#include "tests/falakin/planning/OptimalPatternGui.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace {

class ResultWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    PrintDataModule = &print;
    fmCropselPrint = new TfmCropselPrint;
    fmCropselResult = new TfmCropselResult;
    // Two crops on a large plain: water volumes and their sum far beyond
    // 32 bits.
    TCropselRow wheat{fromUnicode("گندم", TextCode::BsFarsi), 62, 1240000, 1240000.0 * 5230, 98765432101LL};
    TCropselRow barley{fromUnicode("جو", TextCode::BsFarsi), 37, 740000, 740000.0 * 4110, 12345678901LL};
    result.Rows = {wheat, barley};
    result.TotalArea = 1980000;
    // 98765432101 + 12345678901 = 111111111002.
    result.TotalBenefit = wheat.Benefit + barley.Benefit;
    // Every month holds "1" except the first at "4" and the twelfth at "300".
    water.fill("1");
    water[0] = "4";
    water[11] = "300";
  }
  void TearDown() override {
    delete fmCropselResult;
    delete fmCropselPrint;
    fmCropselResult = nullptr;
    fmCropselPrint = nullptr;
    PrintDataModule = nullptr;
  }

  void PrintAndClosePreview() {
    // btnPrint opens the report's preview modally; closing it prints nothing and returns.
    AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(fmCropselResult, "btnPrint"); });
  }

  TReferenceFolder folder;
  TPrintDataModule print;
  TCropselResultData result;
  std::array<std::string, MonthsInYear> water;
};

// The column of the rightmost ink in a label's picture.
int RightmostInk(QLabel* label) {
  const QImage image = label->grab().toImage();
  for (int x = image.width() - 1; x >= 0; --x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  return -1;
}

TEST_F(ResultWindow, ProvinceAndPlainStandAgainstTheirOwnCaptions) {
  fmCropselResult->Fill(Fa("اصفهان"), Fa("برخوار"), result, water, true);
  ShowWindow(fmCropselResult);
  for (const char* name : {"lblOstan", "lblDasht"}) {
    auto* value = Find<QLabel>(fmCropselResult, name);
    // The value's ink must end within 8 pixels of the label's right edge.
    EXPECT_GT(RightmostInk(value), value->width() - 8) << name << " ends at its caption, the box's right edge";
  }
}

TEST_F(ResultWindow, ShowsEveryRowAndTheTotals) {
  fmCropselResult->Fill(Fa("فارس"), Fa("مرودشت"), result, water, true);
  ShowWindow(fmCropselResult);
  auto* grid = Find<TExtStringGrid>(fmCropselResult, "stgResult");
  ASSERT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cell(4, 0), result.Rows[0].Name);
  EXPECT_EQ(grid->Cell(3, 0), "62");
  EXPECT_EQ(grid->Cell(2, 0), "1240000");
  // Column 1 holds the water: 1240000 × 5230 = 6485200000.
  EXPECT_EQ(grid->Cell(1, 0), "6485200000");
  EXPECT_EQ(grid->Cell(0, 0), "98765432101");
  EXPECT_EQ(grid->Cell(0, 1), "12345678901");
  // The area total, 1240000 + 740000.
  EXPECT_EQ(Find<QLabel>(fmCropselResult, "lblHektar")->text(), "1980000");
  EXPECT_EQ(Find<QLabel>(fmCropselResult, "lblSood")->text(), "111111111002");
  Click(fmCropselResult, "btnExit");
  EXPECT_FALSE(fmCropselResult->isVisible());
}

// The sums of the report come from the kept numbers in 64 bits; the water
// heading names litres per second and the months print as typed.
TEST_F(ResultWindow, ReportAsPdfCarriesRowsSumsAndTheWaterAsTyped) {
  fmCropselResult->Fill(Fa("فارس"), Fa("مرودشت"), result, water, false);
  ShowWindow(fmCropselResult);
  PrintAndClosePreview();
  PrintAndClosePreview();  // a second print leaves one set of rows
  fmCropselResult->close();

  TTable& rows = PrintDataModule->tbAlgo;
  // Two prints still leave two rows, so each print refills the table rather than adding to it.
  ASSERT_EQ(rows.RecordCount(), 2);
  rows.First();
  EXPECT_EQ(rows.FieldByName("Percent").AsString(), "62");
  EXPECT_EQ(rows.FieldByName("B").AsString(), "6485200000");
  EXPECT_EQ(rows.FieldByName("Moon").AsString(), "98765432101");
  // The name is stored converted from BsFarsi to the Windows coding.
  EXPECT_EQ(rows.FieldByName("Plant").AsString(), TFontConverter().BsFarsiToWindows(result.Rows[0].Name));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("cropsel.pdf"));
  ASSERT_TRUE(fmCropselPrint->qrCropPattern->SaveAsPdf(pdf));
  const QString text = PdfText(pdf);
  // 62 + 37 = 99. The water sum is 6485200000 + 740000 × 4110 = 6485200000 + 3041400000 =
  // 9526600000.
  EXPECT_TRUE(text.contains(PersianDigits("99"))) << "share sum";
  EXPECT_TRUE(text.contains(PersianDigits("1980000"))) << "area sum";
  EXPECT_TRUE(text.contains(PersianDigits("9526600000"))) << "water sum";
  EXPECT_TRUE(text.contains(PersianDigits("111111111002"))) << "benefit sum";
  EXPECT_TRUE(text.contains(PersianDigits("6485200000")));
  EXPECT_TRUE(text.contains(Folded(QStringLiteral("لیتر در ثانیه"))));
  EXPECT_FALSE(text.contains(PersianDigits("3491")));
  EXPECT_TRUE(text.contains(PersianDigits("300")));
  EXPECT_TRUE(text.contains(Folded(QStringLiteral("مرودشت"))));
  EXPECT_EQ(PdfPageCount(pdf), 1);

  // Filled again with the last argument true, the rebuilt report's water heading is the مترمکعب
  // one instead of the litres-per-second one.
  fmCropselResult->Fill(Fa("فارس"), Fa("مرودشت"), result, water, true);
  fmCropselResult->BuildReport();
  ASSERT_TRUE(fmCropselPrint->qrCropPattern->SaveAsPdf(pdf));
  EXPECT_TRUE(PdfText(pdf).contains(Folded(QStringLiteral("مترمکعب"))));
}

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
