/*
 * Tests TFarsiCaption, which puts a BsFarsi-coded title into the window title and paints it on the
 * caption bar according to a Stopped, Active or Inactive state. The tests drive that state by
 * calling WMNCActivate and FormPaint directly. InstallCaptionTrio instead lets the form's own
 * paint, activation and close events drive it. PaintCount and LastPaint record every caption
 * paint, so the tests can check which calls repaint. FarsiCaptionX is checked separately as plain
 * arithmetic.
 */
#include "persian/widgets/FarsiCap.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>

#include "persian/text/FontMapping.h"
#include "tests/persian/widgets/WidgetTestApp.h"

namespace {

class FarsiCaption : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WidgetTestApp(); }
  const std::string Title = fromUnicode("ایستگاه‌های هواشناسی", TextCode::BsFarsi);
};

TEST_F(FarsiCaption, XIsRightAlignedLeftOfTheButtons) {
  // width - k * button - frame - text + 15, k = 2 for two buttons, else 4
  EXPECT_EQ(FarsiCaptionX(400, 1, 100, 4, 18), 400 - 36 - 4 - 100 + 15);
  EXPECT_EQ(FarsiCaptionX(400, 0, 100, 4, 18), 400 - 72 - 4 - 100 + 15);
  EXPECT_EQ(FarsiCaptionX(400, 3, 100, 4, 18), 400 - 72 - 4 - 100 + 15);
  // A title wider than the free part of the bar starts left of the window.
  EXPECT_LT(FarsiCaptionX(200, 1, 300, 4, 18), 0);
}

TEST_F(FarsiCaption, TitleGoesToWindowTitleAsLogicalUnicode) {
  QDialog form;
  TFarsiCaption caption(&form, 1, Title);
  // The window title holds the Unicode text in logical order, not the BsFarsi bytes.
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(LogicalText(Title, TextCode::BsFarsi)));
  EXPECT_FALSE(form.windowTitle().isEmpty());
  EXPECT_EQ(caption.State(), TFarsiCaption::Stopped);
}

TEST_F(FarsiCaption, ActivationRepaintsOnlyOnRealChange) {
  QDialog form;
  TFarsiCaption& c = *new TFarsiCaption(&form, 1, Title);
  // Before the first FormPaint the caption stays Stopped and ignores activation.
  c.WMNCActivate(true);
  EXPECT_EQ(c.PaintCount(), 0) << "nothing before the first paint";

  c.FormPaint();
  EXPECT_EQ(c.State(), TFarsiCaption::Active);
  EXPECT_EQ(c.PaintCount(), 1);

  c.WMNCActivate(true);
  c.WMNCActivate(true);
  EXPECT_EQ(c.PaintCount(), 1) << "already active";

  // Losing activation repaints once in the inactive look; a repeat with the same state does
  // nothing.
  c.WMNCActivate(false);
  EXPECT_EQ(c.State(), TFarsiCaption::Inactive);
  EXPECT_TRUE(c.LastPaint().Inactive);
  c.WMNCActivate(false);
  EXPECT_EQ(c.PaintCount(), 2);

  c.WMNCActivate(true);
  c.WMNCActivate(true);
  EXPECT_EQ(c.PaintCount(), 3) << "two activations paint once";
  EXPECT_FALSE(c.LastPaint().Inactive);

  // A client paint always uses the active look, whatever the state.
  c.WMNCActivate(false);
  c.FormPaint();
  EXPECT_EQ(c.State(), TFarsiCaption::Active);
  EXPECT_FALSE(c.LastPaint().Inactive);
}

// A close stops the caption, and nothing paints until the next FormPaint starts it again.
TEST_F(FarsiCaption, NothingAfterCloseUntilNextPaint) {
  QDialog form;
  TFarsiCaption* c = InstallCaptionTrio(&form, Title);
  c->FormPaint();
  const int painted = c->PaintCount();

  QCloseEvent close;
  QCoreApplication::sendEvent(&form, &close);
  EXPECT_EQ(c->State(), TFarsiCaption::Stopped);
  c->WMNCActivate(false);
  c->WMNCActivate(true);
  EXPECT_EQ(c->PaintCount(), painted);

  c->FormPaint();
  EXPECT_EQ(c->State(), TFarsiCaption::Active);
  c->WMNCActivate(false);
  EXPECT_EQ(c->State(), TFarsiCaption::Inactive);
}

TEST_F(FarsiCaption, TrioFollowsTheFormsOwnEvents) {
  QDialog form;
  form.resize(300, 120);
  TFarsiCaption* c = InstallCaptionTrio(&form, Title);
  form.show();
  QCoreApplication::processEvents();
  form.repaint();
  EXPECT_EQ(c->State(), TFarsiCaption::Active) << "the form's paint painted the title";
  EXPECT_GE(c->PaintCount(), 1);

  // Another window taken up and then this one again: the title follows.
  QDialog other;
  other.show();
  other.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(c->State(), TFarsiCaption::Inactive);
  EXPECT_TRUE(c->LastPaint().Inactive);
  form.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(c->State(), TFarsiCaption::Active);
  EXPECT_FALSE(c->LastPaint().Inactive);

  // A dialog ending with a result closes all the same.
  form.accept();
  EXPECT_EQ(c->State(), TFarsiCaption::Stopped);
}

TEST_F(FarsiCaption, FormWithoutCloseHandlerKeepsItsCaption) {
  QDialog form;
  // With stopOnClose false the close event leaves the state as it was.
  TFarsiCaption* c = InstallCaptionTrio(&form, Title, /*stopOnClose*/ false);
  c->FormPaint();
  QCloseEvent close;
  QCoreApplication::sendEvent(&form, &close);
  EXPECT_EQ(c->State(), TFarsiCaption::Active);
}

TEST_F(FarsiCaption, TitleIsMeasuredInTheFormsFontSize) {
  // Window designs give their fonts in pixels; the title is measured in
  // bold BsfarsiFont of that size.
  const QString drawn = QString::fromUtf8(DrawnText(Title, TextCode::BsFarsi));
  for (int pixels : {11, 24}) {
    QDialog form;
    form.resize(400, 100);
    QFont f("BSFarsiFont");
    f.setPixelSize(pixels);
    form.setFont(f);
    TFarsiCaption c(&form, 1, Title);
    c.PaintCaption(false);
    QFont title("BsfarsiFont");
    title.setPixelSize(pixels);
    title.setBold(true);
    // X is derived from this bold font's advance, so a different font or size would move the
    // title.
    EXPECT_EQ(c.LastPaint().X,
              FarsiCaptionX(form.frameGeometry().width(), 1, QFontMetrics(title).horizontalAdvance(drawn)))
        << pixels;
  }
}

TEST_F(FarsiCaption, EmptyTitlePaintsNothingVisible) {
  QDialog form;
  form.resize(300, 100);
  TFarsiCaption c(&form, 1, std::string());
  c.PaintCaption(false);
  EXPECT_TRUE(form.windowTitle().isEmpty());
  // An empty title counts as zero width in the X formula.
  EXPECT_EQ(c.LastPaint().X, FarsiCaptionX(form.frameGeometry().width(), 1, 0));
}

}  // namespace
