/*
 * Checks the Persian message box TfmShowMyMessage and the ShowPersianMessage call that fills it:
 * how the box sizes its label, button and title to the text, that it runs modally until OK, and
 * that a sink set with SetPersianMessageSink gets each message's bytes. With a sink set,
 * ShowPersianMessage returns without the box staying open, so the caller goes on at once; the test
 * that clicks OK sets no sink. Each test makes a fresh box in the global fmShowMyMessage, and
 * TearDown clears the sink before deleting the box, so no later message reaches a lambda whose
 * captures are gone.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "RunFolder.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Startup.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/FarsiCap.h"

namespace {

class ShowMsgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TRunFolder run;
    RegisterFalakinFonts(run.Path());
  }
  void SetUp() override { fmShowMyMessage = new TfmShowMyMessage(); }
  void TearDown() override {
    SetPersianMessageSink({});
    delete fmShowMyMessage;
    fmShowMyMessage = nullptr;
  }
};

// The box grows with a long text; a short one keeps the box as wide as at
// design, so the title bar still shows the whole title.
TEST_F(ShowMsgTest, TheBoxFitsItsTextAndKeepsRoomForItsTitle) {
  struct Case {
    const char* text;
    bool widerThanDesign;
  } cases[] = {
      {"خطا", false},
      {"نام تکراری است", false},
      {"ایستگاه انتخاب‌شده داده‌های روزانه کامل ندارد و باید ایستگاه دیگری برای این دشت برگزینید",
       true},
  };
  // The box is the label width plus 65, so at 255 it holds a label 190 wide, and OK sits at half
  // the label width less 5, here 95 - 5 = 90.
  const int designWidth = 255;
  std::vector<std::string> seen;
  SetPersianMessageSink([&](const std::string& text) { seen.push_back(text); });
  int previousWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The text goes in as its BsFarsi bytes, the form ShowPersianMessage takes and the sink
    // receives, while the label must show those bytes as DrawnText renders them.
    const std::string bytes = fromUnicode(c.text, TextCode::BsFarsi);
    ShowPersianMessage(bytes);
    const int w = fmShowMyMessage->lblMsg->width();
    EXPECT_EQ(fmShowMyMessage->width(), w + 65);
    EXPECT_EQ(fmShowMyMessage->lblMsg->x(), 50);
    EXPECT_EQ(fmShowMyMessage->btnOK->x(), w / 2 - 5);
    EXPECT_GE(w, fmShowMyMessage->lblMsg->sizeHint().width()) << "the text is cut";
    EXPECT_EQ(fmShowMyMessage->lblMsg->text(), QString::fromStdString(DrawnText(bytes, TextCode::BsFarsi)));
    if (c.widerThanDesign)
      EXPECT_EQ(w, fmShowMyMessage->lblMsg->sizeHint().width()) << "the box grows with its text";
    else
      EXPECT_EQ(fmShowMyMessage->width(), designWidth);
    // The title, right-aligned left of the title-bar buttons, clears the
    // window's icon at the bar's other end.
    const TFarsiCaption* caption = fmShowMyMessage->Caption();
    EXPECT_GE(FarsiCaptionX(fmShowMyMessage->width(), caption->ButtonsKind(), caption->TextWidth()),
              CaptionFrameWidth + CaptionButtonWidth)
        << "a title " << caption->TextWidth() << " wide in a box " << fmShowMyMessage->width() << " wide";
    // The cases run from shortest to longest text, so the label width must never shrink from one
    // to the next.
    EXPECT_GE(w, previousWidth);
    previousWidth = w;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), bytes);
  }
  // The last, long text must have made the box wider than at design.
  EXPECT_GT(previousWidth + 65, designWidth);
  EXPECT_FALSE(fmShowMyMessage->isVisible());
}

TEST_F(ShowMsgTest, TheSinkLetsTheCallerGoOnAndMoveTheFocus) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  auto* other = new QLineEdit(&form);
  form.show();
  QApplication::setActiveWindow(&form);
  other->setFocus();
  std::string seen;
  SetPersianMessageSink([&](const std::string& text) { seen = text; });
  // What a check in an editor does: the message, then the focus on the edit.
  ShowPersianMessage(fromUnicode("مقدار نادرست است", TextCode::BsFarsi));
  // The focus moves right after ShowPersianMessage returns; with a sink set no modal box takes it
  // back, so the edit keeps it.
  edit->setFocus();
  EXPECT_EQ(LogicalText(seen, TextCode::BsFarsi), "مقدار نادرست است");
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(ShowMsgTest, ShownModallyUntilOKWithItsPersianTitle) {
  bool wasModal = false;
  QImage picture;
  // With no sink set, ShowPersianMessage runs the box's modal loop; this timer fires inside that
  // loop, records whether the box is the active modal widget, grabs the picture and clicks OK to
  // end it.
  QTimer::singleShot(0, [&] {
    wasModal = QApplication::activeModalWidget() == fmShowMyMessage;
    picture = fmShowMyMessage->Image1->grab().toImage();
    QTest::mouseClick(fmShowMyMessage->btnOK, Qt::LeftButton);
  });
  ShowPersianMessage(fromUnicode("محاسبه انجام نشد", TextCode::BsFarsi));
  EXPECT_TRUE(wasModal);
  // The information picture stands in its place at the box's left.
  int ink = 0;
  // Counts the pixels whose colour differs from the top-left corner's; more than 100 of them shows
  // a picture is drawn there, not an empty area.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      ink += picture.pixelColor(x, y) != picture.pixelColor(0, 0);
  EXPECT_GT(ink, 100);
  EXPECT_FALSE(fmShowMyMessage->isVisible());
  ASSERT_NE(fmShowMyMessage->Caption(), nullptr);
  EXPECT_FALSE(fmShowMyMessage->windowTitle().isEmpty());
  EXPECT_EQ(fmShowMyMessage->Caption()->State(), TFarsiCaption::Stopped) << "closing stops the title";
  EXPECT_TRUE(fmShowMyMessage->btnOK->isDefault());
  EXPECT_FALSE(fmShowMyMessage->btnOK->text().isEmpty());
}

TEST_F(ShowMsgTest, WithoutTheBoxTheSinkStillGetsTheMessage) {
  // With the global box deleted and nulled, ShowPersianMessage must still reach the sink and must
  // not make a new box.
  delete fmShowMyMessage;
  fmShowMyMessage = nullptr;
  std::string seen;
  SetPersianMessageSink([&](const std::string& text) { seen = text; });
  ShowPersianMessage("abc");
  EXPECT_EQ(seen, "abc");
  EXPECT_EQ(fmShowMyMessage, nullptr);
}

}  // namespace
