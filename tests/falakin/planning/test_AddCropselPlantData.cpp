// The crop economic-data dialog, driven through its edits, list and buttons.
#include "falakin/planning/AddCropselPlantData.h"

#include "persian/widgets/Plist.h"
#include "tests/falakin/planning/OptimalPatternGui.h"

namespace {

// Each test gets a fresh dialog and resets every global the dialog reads or writes, so an OK or a
// stored record from one test cannot carry into the next.
class CropDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialog is reached through the global pointer as well, which TearDown clears after
    // deleting, so it never points at a freed dialog between tests.
    fm = new TfmAddCropselPlantData;
    fmAddCropselPlantData = fm;
    CurrentPlantName = Fa("گندم");
    PlantEditMode = 0;
    PlantDialogOK = 0;
    // A zeroed record lets the refusal tests check that nothing was written: a Tolid still 0 after
    // the dialog closes means no field was stored.
    OptimalPlantData = TOptimalPlantData{};
  }
  void TearDown() override {
    delete fm;
    fmAddCropselPlantData = nullptr;
  }

  // Shows the dialog modally and runs `inside` in its loop; `inside` must
  // close it.
  void Run(const std::function<void(TfmAddCropselPlantData&)>& inside) {
    // exec() blocks in the dialog's own loop, and InModal runs `inside` there only once the dialog
    // is the active window; if `inside` leaves it open, exec() never returns.
    InModal([&](QWidget*) { inside(*fm); }, [&] { fm->exec(); });
  }

  // Types a whole crop and presses OK.
  void TypeCrop(const char* yield, const char* price, const char* cost, const char* least, const char* largest,
                const char* month, const char* day) {
    // The edits are filled in the dialog's own field order and OK is clicked last, so any refusal
    // names the first bad field in that order.
    Enter(Child<QLineEdit>(fm, "edtTolid"), yield);
    Enter(Child<QLineEdit>(fm, "edtGheimat"), price);
    Enter(Child<QLineEdit>(fm, "edtHazineh"), cost);
    Enter(Child<QLineEdit>(fm, "edtMinKesht"), least);
    Enter(Child<QLineEdit>(fm, "edtMaxKesht"), largest);
    Enter(Child<QLineEdit>(fm, "edtMoon"), month);
    Enter(Child<QLineEdit>(fm, "edtDay"), day);
    Click(Child<QPushButton>(fm, "btnOK"));
  }

  void Cancel() { Click(Child<QPushButton>(fm, "btnCancel")); }

  TfmAddCropselPlantData* fm = nullptr;
  // Collects the messages the dialog shows; tests read the newest through Last() and check the
  // Persian list is empty when nothing was refused.
  TMessages messages;
};

// Price 50 and cost 120 come back as 500000 and 1200000, each times 10000; the yield in Persian
// digits reads 5000, and "1x0" reads 10 once its letter is dropped.
TEST_F(CropDialog, AddModeStoresTheCropWithPriceAndCostTimesTenThousand) {
  // The caller puts the crop's planting date from the plain into the record.
  OptimalPlantData.Moon = "11";
  OptimalPlantData.Day = "5";
  Run([&](TfmAddCropselPlantData& d) {
    EXPECT_EQ(d.edtMoon->text(), "11");
    EXPECT_EQ(d.edtDay->text(), "5");
    EXPECT_TRUE(d.edtTolid->text().isEmpty());
    // The yield edit holds the focus when the dialog opens, so typing starts there.
    EXPECT_TRUE(d.edtTolid->hasFocus());
    auto* method = Child<TPComboBox>(&d, "cmbMethod");
    EXPECT_EQ(method->ItemCount(), 6);
    EXPECT_EQ(method->ItemIndex(), 0);
    // Index 2 of the six methods is picked and comes back as Method 2.
    PickItem(method, 2);
    TypeCrop("۵۰۰۰", "50", "120", "1x0", "60", "11", "5");  // Persian digits count, the letter is dropped
  });
  EXPECT_EQ(PlantDialogOK, 1);
  EXPECT_TRUE(messages.persian.empty());
  const TOptimalPlantData& d = OptimalPlantData;
  EXPECT_EQ(d.Tolid, 5000);
  EXPECT_EQ(d.Gheimat, 500000);
  EXPECT_EQ(d.Hazineh, 1200000);
  EXPECT_EQ(d.MinKesht, 10);
  EXPECT_EQ(d.MaxKesht, 60);
  EXPECT_EQ(d.Moon, "11");
  EXPECT_EQ(d.Day, "5");
  EXPECT_EQ(d.Method, 2);
  // The name is the current plant name, converted and cut to at most 30 characters.
  EXPECT_EQ(d.Name, TFontConverter().DosToBsFarsi(CurrentPlantName).substr(0, 30));
}

// Stored values are divided by 10000 for display, so 250000 shows as 25 and 120000 as 12. An
// unchanged OK multiplies them back to the same numbers.
TEST_F(CropDialog, EditModeShowsPriceAndCostInTheirTypedUnit) {
  PlantEditMode = 1;
  OptimalPlantData = {.Name = "x",
                      .Tolid = 3000,
                      .Gheimat = 250000,
                      .Hazineh = 120000,
                      .MinKesht = 5,
                      .MaxKesht = 40,
                      .Moon = "2",
                      .Day = "15",
                      .Method = 4};
  Run([&](TfmAddCropselPlantData& d) {
    EXPECT_EQ(d.edtTolid->text(), "3000");
    EXPECT_EQ(d.edtGheimat->text(), "25");
    EXPECT_EQ(d.edtHazineh->text(), "12");
    EXPECT_EQ(d.edtMinKesht->text(), "5");
    EXPECT_EQ(d.edtMaxKesht->text(), "40");
    EXPECT_EQ(d.edtMoon->text(), "2");
    EXPECT_EQ(d.edtDay->text(), "15");
    EXPECT_EQ(d.cmbMethod->ItemIndex(), 4);
    Click(d.btnOK);
  });
  EXPECT_EQ(PlantDialogOK, 1);
  EXPECT_EQ(OptimalPlantData.Gheimat, 250000);
  EXPECT_EQ(OptimalPlantData.Hazineh, 120000);
}

// One planting date typed as text, and whether the dialog takes it.
struct DateCase {
  const char* month;
  const char* day;
  bool accepted;
};

class PlantingDate : public CropDialog, public ::testing::WithParamInterface<DateCase> {};

TEST_P(PlantingDate, CheckedAgainstTheCalendar) {
  const DateCase c = GetParam();
  Run([&](TfmAddCropselPlantData& d) {
    // Every other field is valid and the share runs from 0 to 100, so only the date decides
    // between acceptance and refusal.
    TypeCrop("10", "1", "1", "0", "100", c.month, c.day);
    // A refused date leaves the dialog open, so Cancel closes it and lets exec() return; an
    // accepted one has already closed it.
    if (d.isVisible()) Cancel();
  });
  EXPECT_EQ(PlantDialogOK, c.accepted ? 1 : 0);
  if (c.accepted) {
    EXPECT_TRUE(messages.persian.empty());
    EXPECT_EQ(OptimalPlantData.Tolid, 10);
  } else {
    EXPECT_EQ(messages.Last(), Msg("تاریخ کاشت معتبر نیست"));
    EXPECT_EQ(OptimalPlantData.Tolid, 0) << "nothing may be stored";
  }
}

// The pairs mark each month's last day: 6/31 is taken but 7/31 is not, and 12/29 is taken but
// 12/30 is not. Month 0, month 13, an empty month or day, and day 0 are all refused.
INSTANTIATE_TEST_SUITE_P(Cases, PlantingDate,
                         ::testing::Values(DateCase{"12", "29", true}, DateCase{"6", "31", true},
                                           DateCase{"12", "30", false}, DateCase{"7", "31", false},
                                           DateCase{"0", "1", false}, DateCase{"13", "1", false},
                                           DateCase{"", "1", false}, DateCase{"3", "", false},
                                           DateCase{"3", "0", false}));

// A refused OK stores nothing: the Cancel that follows leaves the caller a
// record without the yield typed before the empty price.
TEST_F(CropDialog, RefusedOkLeavesTheRecordWhole) {
  PlantEditMode = 1;
  OptimalPlantData = {.Name = "x",
                      .Tolid = 3000,
                      .Gheimat = 250000,
                      .Hazineh = 0,
                      .MinKesht = 5,
                      .MaxKesht = 40,
                      .Moon = "2",
                      .Day = "15",
                      .Method = 1};
  // A copy taken before the dialog opens, to show that the refused OK and the Cancel after it left
  // the record untouched.
  const TOptimalPlantData before = OptimalPlantData;
  Run([&](TfmAddCropselPlantData& d) {
    // The yield is changed to 4444 and the price emptied, so OK is refused at the price and the
    // 4444 is never stored; Tolid stays 3000.
    Enter(d.edtTolid, "4444");
    Enter(d.edtGheimat, "");
    Click(d.btnOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.Last(), Msg("قیمت وارد شده معتبر نیست"));
    EXPECT_TRUE(d.edtGheimat->hasFocus());
    Cancel();
  });
  EXPECT_EQ(PlantDialogOK, 0);
  EXPECT_EQ(OptimalPlantData.Tolid, before.Tolid);
  EXPECT_EQ(OptimalPlantData.Gheimat, before.Gheimat);
}

// Prices held x 10000 in 64 bits take far more than 214748; what still
// cannot be held is refused naming its edit.
TEST_F(CropDialog, LargeNumbersAreHeldOrRefusedByName) {
  Run([&](TfmAddCropselPlantData& d) {
    TypeCrop("5000", "900000", "1", "0", "100", "1", "1");
    EXPECT_FALSE(d.isVisible());
  });
  // 900000 times 10000 is 9000000000, a price only a 64-bit field holds.
  EXPECT_EQ(OptimalPlantData.Gheimat, 9000000000LL);

  struct Refusal {
    const char* yield;
    const char* price;
    const char* cost;
    const char* share;
    const char* edit;
    const char* message;
  };
  // Each row is refused at its named edit. A price or cost of 922337203685478 times 10000 is
  // 9223372036854780000, just above the signed 64-bit maximum 9223372036854775807. A yield of
  // 2000000000 times 900000000000 overflows as a product and is refused at the price.
  const Refusal refusals[] = {
      {"3000000000", "1", "1", "10", "edtTolid", "عملکرد وارد شده معتبر نیست"},
      {"1", "922337203685478", "1", "10", "edtGheimat", "قیمت وارد شده معتبر نیست"},
      {"1", "1", "922337203685478", "10", "edtHazineh", "هزینه وارد شده معتبر نیست"},
      {"2000000000", "900000000000", "1", "10", "edtGheimat", "حاصل عملکرد در قیمت بیش از حد بزرگ است"},
      {"1", "1", "1", "", "edtMinKesht", "حداقل سطح کشت معتبر نیست"},
  };
  for (const Refusal& r : refusals) {
    // Cleared for each case so that Last() is this case's message.
    messages.Clear();
    Run([&](TfmAddCropselPlantData& d) {
      TypeCrop(r.yield, r.price, r.cost, r.share, "100", "1", "1");
      EXPECT_TRUE(d.isVisible()) << r.edit;
      EXPECT_TRUE(Child<QLineEdit>(&d, r.edit)->hasFocus()) << r.edit;
      Cancel();
    });
    EXPECT_EQ(messages.Last(), Msg(r.message)) << r.edit;
    EXPECT_EQ(PlantDialogOK, 0);
  }
}

// A close other than OK is a cancel, even after an earlier OK.
TEST_F(CropDialog, EscapeAfterAnEarlierOkIsACancel) {
  // Set to 1 as an earlier OK would leave it; Escape must bring it back to 0.
  PlantDialogOK = 1;
  Run([&](TfmAddCropselPlantData& d) { PressKey(d.edtTolid, Qt::Key_Escape); });
  EXPECT_FALSE(fm->isVisible());
  EXPECT_EQ(PlantDialogOK, 0);
  PlantDialogOK = 1;
  // A plain close(), as the window manager's close would do, must also count as a cancel.
  Run([&](TfmAddCropselPlantData& d) { d.close(); });
  EXPECT_EQ(PlantDialogOK, 0);
}

// Return in the yield edit moves the focus to the price edit without closing the dialog; the
// dialog also has no window frame.
TEST_F(CropDialog, EnterMovesOnAndHasNoBorder) {
  EXPECT_TRUE(fm->windowFlags() & Qt::FramelessWindowHint);
  Run([&](TfmAddCropselPlantData& d) {
    Type(d.edtTolid, "12");
    PressKey(d.edtTolid, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.edtGheimat->hasFocus());
    EXPECT_TRUE(d.isVisible());
    Cancel();
  });
}

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
